// The layouts of the records written to the result files QELTOUT.DAT,
// KLOG.DAT and KDIFF.DAT, all in one place: the console writes through them
// and qelt-export reads the files back through the very same objects.
#include "formats/result_layouts.hpp"

namespace qelt {

namespace result_layouts::heading {

const Layout kHeadingMark("(1A1)");
const Layout kHeadingTitle("(2X,10A8)");
const Layout kHeadingRule("(1X,120('+'))");

}  // namespace result_layouts::heading

namespace result_layouts::data_echo {

const Layout kIonHead(
    "(/,/,1X,'Species ',6X,'Gref',10X,'Href',7X,'Sref',8X,'A1',12X,'A2',12X,'A3',12X,'A4')");
// The dash groups stand over the data columns; C1, C2, W ref and X rad name
// the values of a species' second line.
const Layout kIonRule(
    "(1X,'--------',2X,'------------',2X,'------------',2X,'------',2X,'-----C1-----',2X,'-----C2-----',"
    "2X,'---W ref----',2X,'---X rad----')");
const Layout kWaterLine("(1X,'H2O     ',2X,F12.0,/)");
const Layout kIonLines("(1X,A8,2X,F12.0,2X,F12.0,2X,F6.2,2X,4(E12.4,2X),/,47X,4(E12.4,2X))");

const Layout kGasHead(
    "(/,/,6X,' Gas  ',10X,'Gref',10X,'Href',7X,'Sref',11X,'A',7X,'B*10**3',3X,'C*10**-5')");
const Layout kGasRule("(7X,'---',12X,'----',10X,'----',7X,'----',11X,'-',7X,'-------',3X,'--------')");
const Layout kGasLine("(5X,A8,5X,F12.0,2X,F12.0,2X,F6.2,5X,3(F10.3,1X))");

}  // namespace result_layouts::data_echo

namespace result_layouts::aqueous {

const Layout kBlankLines("(/)");
const Layout kHead(
    "(1X,/,1X,'Species',2X,'App. Free Energy',2X,'App. Enthalpy',2X,'Third Law Entropy',2X,"
    "'Heat Capacity',2X,'Partial Molal Volume')");
const Layout kUnits("(14X,'Cal/Mole',9X,'Cal/Mole',7X,'Cal/Deg/Mole',5X,'Cal/Deg/Mole',9X,'CC/Mole',/,1X,96('-'))");
const Layout kGridPoint("(/,2X,F6.2,' Deg.C',4X,F9.4,' Bars')");
const Layout kSpecies("(1X,A8,2X,F12.0,4X,F12.0,4X,F12.2,4X,F12.3,6X,F12.3)");
const Layout kWater("(1X,'H2O     ',2X,F12.0,13X,'--',14X,'--',13X,'--',16X,'--')");

}  // namespace result_layouts::aqueous

namespace result_layouts::gases {

const Layout kTitle("(/,/,/,5X,'Free energies for gases are calculated at ',' one bar (standard state).')");
const Layout kHeadTitle("(5X,'Apparent free energies of gases at given T:')");
const Layout kHeadRule("(5X,42('-'))");
// Eight names a line; further names continue on the next line as 6X,A8.
const Layout kHeadNames("(3X,'TEMP DEG.C',5X,A8,7(6X,A8))");
// Eight values a line; further values continue on the next line as F12.0,2X.
const Layout kRow("(5X,F6.2,5X,8(F12.0,2X))");

}  // namespace result_layouts::gases

namespace result_layouts::mineral_echo {

// The echo.
const Layout kDataLine("(/,1X,A8,2X,F12.0,4X,F12.0,8X,F6.2,26X,F10.3)");
const Layout kTransitionHead("(11X,'Transition T',4X,'H trans',3X,'Exp dP/dT',2X,'V change')");
const Layout kTransitionLine("(6X,'-----',3X,F7.2,' K',2X,F12.0,2X,F6.2,2X,F10.3,2X,6(F10.3,2X),2X,E12.6)");

}  // namespace result_layouts::mineral_echo

namespace result_layouts::mineral_model {
const Layout kCrossingWarning("(5X,'CLAPEYRON SLOPES HAVE CROSSED P= ',F10.3,' T= ',F10.3)");
}  // namespace result_layouts::mineral_model

namespace result_layouts::mineral_entry {

const Layout kCorrection("(/,10X,'***** Correction,  New minerals given below',/)");

}  // namespace result_layouts::mineral_entry

namespace result_layouts::reaction {

const Layout kBlankLines("(/)");
const Layout kMineralHead(
    "(1X,'Apparent free energies of minerals at given P and T:',/,1X,50('-'),/,1X,'Deg.C',4X,'Bars',5X,A8,"
    "7(6X,A8))");
const Layout kMineralRow("(1X,F5.0,1X,F9.4,1X,8(F12.0,2X))");
const Layout kStoichiometryHead("(/,1X,'Reaction stochiometry:',/,1X,21('-'),/,20X,'(ACT.)')");
const Layout kWaterLine("(1X,F7.3,' : H2O       ',F4.2)");
const Layout kSpeciesLine("(1X,F7.3,1X,': ',A8,2X,F4.2)");
const Layout kReactionHead(
    "(/,1X,'Deg.C',4X,'Bars',5X,'Delta G Reac',3X,'Log K',4X,'Delta G Reac',3X,'Log Q',/,1X,'-----',2X,"
    "'---------',2X,'---ACT = 1--',2X,'--------',2X,'------------',2X,'--------')");
const Layout kReactionRow("(1X,F5.0,2X,F9.4,2X,2(E12.5,2X,F8.3,2X))");
// A row whose activities have no logarithm: Delta G and log(K/Q) do not exist.
const Layout kReactionRowNoActivity("(1X,F5.0,2X,F9.4,2X,E12.5,2X,F8.3,2X,A)");

}  // namespace result_layouts::reaction

namespace result_layouts::database_marks {

const Layout kPageMark("(1A1)");
const Layout kMineralHeading(
    "('1',/,/,1X,'Mineral ',6X,'Gref',10X,'Href',7X,'Sref',6X,'Vref',9X,'A',8X,'B*10**3',5X,'C*10**-5',/,1X,"
    "'--------',2X,'------------',2X,'------------',2X,'------',2X,'----------',2X,'----------',2X,'----------',2X,"
    "'----------')");

}  // namespace result_layouts::database_marks

namespace result_layouts::database_files {

const Layout kLine2Out("(A8,8F8.3,A8)");
const Layout kLine3Out("(A8,60X,F6.3)");
const Layout kExtensionLine("(10A8)");
const Layout kDifferenceLine("(A8,8F8.3,A8)");

}  // namespace result_layouts::database_files

}  // namespace qelt
