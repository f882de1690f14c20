// A predominance diagram written out: as CSV, one row a grid point (the two
// axis values and the predominant candidate, the header naming the axes
// with their units), and as an SVG picture: the fields filled, their
// boundaries traced between the grid points, each field labelled inside
// itself, the axes with ticks and units, the dashed lines (water's
// stability limits) and the title.
#pragma once

#include <string>

#include "formats/predominance_diagram.hpp"

namespace qelt::formats {

std::string diagram_csv(const PredominanceDiagram& d);

// The picture's frame, in SVG user units (px).
struct DiagramFrame {
    double width = 720, height = 600;
    double left = 90, top = 96, plot_width = 590, plot_height = 440;
};

std::string diagram_svg(const PredominanceDiagram& d, const DiagramFrame& frame = {});

// Where a diagram value lies on the picture (px), as diagram_svg draws it.
double svg_x(const PredominanceDiagram& d, const DiagramFrame& f, double x);
double svg_y(const PredominanceDiagram& d, const DiagramFrame& f, double y);

}  // namespace qelt::formats
