// A predominance diagram as its writers take it, whatever made it: two axes
// of grid values, the field (the predominant candidate) at every grid point,
// the straight lines to draw dashed over it (the stability limits of water
// on Eh-pH and pe-pH diagrams), and the words of its title.
#pragma once

#include <string>
#include <vector>

namespace qelt::formats {

struct DiagramAxis {
    std::string name;    // as the CSV header writes it: "pH", "Eh(V)", "logaSiO2(aq)", "T(C)"
    std::string label;   // as the picture writes it: "pH", "Eh (V)", "log a SiO2(aq)", "T (°C)"
    std::vector<double> values;  // the grid's, rising, ends included
};

// y = intercept + slope x, in the axes' units.
struct DiagramLine {
    std::string label;   // "O2 / H2O (1 bar)"
    double intercept = 0, slope = 0;
};

struct PredominanceDiagram {
    DiagramAxis x, y;
    std::vector<std::string> names;  // the candidates, in the order given
    // The predominant candidate (an index into names) at (x[i], y[j]):
    // field[j * x.values.size() + i]; -1 where none could be computed.
    std::vector<int> field;
    std::vector<DiagramLine> lines;
    std::vector<std::string> title;  // the system, then T, P, water model and activities
    int at(size_t i, size_t j) const { return field[j * x.values.size() + i]; }
};

}  // namespace qelt::formats
