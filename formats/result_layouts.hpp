// The layouts of the records written to the result files QELTOUT.DAT,
// KLOG.DAT and KDIFF.DAT, defined together in result_layouts.cpp, so that a
// reader of those files (qelt-export) walks the very same Layout objects as
// the writer.
#pragma once

#include "records/layout.hpp"

namespace qelt::result_layouts {

// The heading of a reaction (console/reaction_dialogue.cpp): "1", the two title
// lines, a rule of plus signs.
namespace heading {
extern const Layout kHeadingMark;   // (1A1)
extern const Layout kHeadingTitle;  // (2X,10A8)
extern const Layout kHeadingRule;   // (1X,120('+'))
}  // namespace heading

// The reference data of the aqueous species and gases (console/reports/data_echo.cpp).
namespace data_echo {
extern const Layout kIonHead;
extern const Layout kIonRule;
extern const Layout kWaterLine;
extern const Layout kIonLines;
extern const Layout kGasHead;
extern const Layout kGasRule;
extern const Layout kGasLine;
}  // namespace data_echo

// The aqueous property table (console/reports/aqueous_model.cpp).
namespace aqueous {
extern const Layout kBlankLines;
extern const Layout kHead;
extern const Layout kUnits;
extern const Layout kGridPoint;
extern const Layout kSpecies;
extern const Layout kWater;
}  // namespace aqueous

// The gas free-energy table (console/reports/gas_model.cpp).
namespace gases {
extern const Layout kTitle;
extern const Layout kHeadTitle;
extern const Layout kHeadRule;
extern const Layout kHeadNames;
extern const Layout kRow;
}  // namespace gases

// The echo of a mineral entry (console/reports/mineral_reader.cpp).
namespace mineral_echo {
extern const Layout kDataLine;
extern const Layout kTransitionHead;
extern const Layout kTransitionLine;
}  // namespace mineral_echo

// The warning of crossed Clapeyron slopes (console/reports/mineral_model.cpp).
namespace mineral_model {
extern const Layout kCrossingWarning;
}  // namespace mineral_model

// The mark of minerals given again (console/gas_mineral_entry.cpp).
namespace mineral_entry {
extern const Layout kCorrection;
}  // namespace mineral_entry

// The mineral table, the stoichiometry block and the reaction table
// (console/reports/reaction_properties.cpp).
namespace reaction {
extern const Layout kBlankLines;
extern const Layout kMineralHead;
extern const Layout kMineralRow;
extern const Layout kStoichiometryHead;
extern const Layout kWaterLine;
extern const Layout kSpeciesLine;
extern const Layout kReactionHead;
extern const Layout kReactionRow;
extern const Layout kReactionRowNoActivity;
}  // namespace reaction

// The marks before each recomputed database entry
// (console/database/database_recompute.cpp).
namespace database_marks {
extern const Layout kPageMark;
extern const Layout kMineralHeading;
}  // namespace database_marks

// Lines 2 to 4 of a KLOG.DAT entry and the KDIFF.DAT line
// (formats/database_entry.cpp).
namespace database_files {
extern const Layout kLine2Out;
extern const Layout kLine3Out;
extern const Layout kExtensionLine;
extern const Layout kDifferenceLine;
}  // namespace database_files

}  // namespace qelt::result_layouts
