// NMINERAL.DAT: a header of free text ending with the "********" line, then
// eight lines per mineral:
//
//   1  (A8,A8)               name; the formula where it fits in 8 columns
//   2  (A1,2F15.0,2F15.5)    J for joules, else blank; Gref, Href, Sref, Vref (cm3/mol)
//   3  (6F12.4)              phase 1: k1 .. k6
//   4  (4F12.4)              phase 1: k7; Ttr1, Htr1, dV1
//   5  (6F12.4)              s1; phase 2: k1 .. k5
//   6  (4F12.4)              phase 2: k6, k7; Ttr2, Htr2
//   7  (6F12.4)              dV2, s2; phase 3: k1 .. k4
//   8  (4F12.4)              phase 3: k5, k6, k7; a spare value (0)
//
// Cp = k1 + k2 T + k3 T**-2 + k4 T**-0.5 + k5 T**2 + k6 T**-3 + k7 T**-1, the
// file keeping k1, k2*10**3, k3*10**-5, k4*10**-2, k5*10**5, k6*10**-7 and
// k7*10**-4. The source columns a, b, c, d, e are k1 to k5; f T**lambda is k6
// for lambda = -3 and k7 for lambda = -1.
//
// The slopes s1 and s2 are the measured slopes of the transition lines. None
// of these transitions has one (the source's dP/dT columns are Clapeyron
// slopes computed from Htr and dV), so both are 0: QELT computes the same
// Clapeyron slope itself where dV and Htr are not 0 and takes 100000 bar/K
// (a vertical line) where either is 0.
#include <array>

#include "formats/data_file_layouts.hpp"
#include "formats/file_limits.hpp"
#include "records/fixed_arrays.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"
#include "tools/databuild/exact_record.hpp"

namespace qelt::databuild {

namespace {

const Layout kTextLine("(A)");
const Layout& kNameLine = data_layouts::mineral::kNameLine;
const Layout& kDataLine = data_layouts::mineral::kLine2;
const Layout& kSixValues = data_layouts::mineral::kSixValues;
const Layout& kFourValues = data_layouts::mineral::kFourValues;

constexpr int kMaxPhases = 3;
// Powers of ten by which the file scales k1 .. k7.
constexpr int kScale[7] = {0, 3, -5, -2, 5, -7, -4};
// The exponents lambda of f T**lambda that the file can hold, and the slot of each.
constexpr double kLambdaOfK6 = -3, kLambdaOfK7 = -1;

const char* const kHeader[] = {
    "Minerals (OBIGT: Helgeson et al. 1978 and later); sources in data/sources/minerals.csv",
    "Line 2: J in column 1 = energies, entropy and Cp in joules, else calories;",
    "  Gref, Href (cal/mol), Sref (cal/mol/K), Vref (cm3/mol) of phase 1.",
    "Lines 3-8, per phase: Cp = k1 + k2 T + k3/T**2 + k4/T**0.5 + k5 T**2 + k6/T**3 + k7/T,",
    "  stored as k1, k2*10**3, k3*10**-5, k4*10**-2, k5*10**5, k6*10**-7, k7*10**-4;",
    "  Ttr (K), Htr and dV (cm3/mol, next phase minus previous) of each transition.",
    "Exp dP/dT (s1, s2) is 0 throughout: no measured slope is known. QELT computes",
    "  the Clapeyron slope Htr/(Ttr dV) where Htr and dV are not 0, else 100000 bar/K.",
    "Columns 9-16 of the name line: the formula, where it fits in 8 characters.",
    "********",
};

// The seven coefficients of phase k (1..3) as the file stores them; all zero
// for a phase the mineral does not have.
std::array<double, 7> stored_coefficients(const CsvTable& m, int r, int k) {
    const std::string p = std::to_string(k);
    std::array<double, 7> out{};
    const char* const slots[5] = {"a", "b", "c", "d", "e"};
    for (int s = 0; s < 5; ++s) out[size_t(s)] = m.scaled_or_zero(r, slots[s] + p, kScale[s]);
    const double f = m.number_or_zero(r, "f" + p);
    if (f != 0) {
        const double lambda = m.number_or_zero(r, "lambda" + p);
        if (lambda == kLambdaOfK6)
            out[5] = m.scaled_or_zero(r, "f" + p, kScale[5]);
        else if (lambda == kLambdaOfK7)
            out[6] = m.scaled_or_zero(r, "f" + p, kScale[6]);
        else
            throw BuildError(m.where(r, "lambda" + p) + ": f T**lambda fits the file only for lambda -3 or -1");
    }
    return out;
}

// The energy-unit flag of line 2.
const char* unit_flag(const CsvTable& m, int r) {
    const std::string& units = m.cell(r, "E_units");
    if (units == "cal") return " ";
    if (units == "J") return "J";
    throw BuildError(m.where(r, "E_units") + ": \"" + units + "\" is neither cal nor J");
}

// Phases and transitions must agree: phase 2 exists exactly when there is a
// first transition, phase 3 exactly when there is a second, above the first.
void check_phases(const CsvTable& m, int r) {
    const double phases = m.number(r, "n_phases");
    const double Ttr1 = m.number(r, "Ttr1_K"), Ttr2 = m.number(r, "Ttr2_K");
    const bool ok = (phases == 1 && Ttr1 == 0 && Ttr2 == 0) || (phases == 2 && Ttr1 > 0 && Ttr2 == 0) ||
                    (phases == kMaxPhases && Ttr1 > 0 && Ttr2 > Ttr1);
    if (!ok)
        throw BuildError(m.where(r, "n_phases") + ": " + m.cell(r, "n_phases") + " phases do not match Ttr1 = " +
                         m.cell(r, "Ttr1_K") + " and Ttr2 = " + m.cell(r, "Ttr2_K"));
}

}  // namespace

void write_mineral_file(const SourceTables& tables, LineSink& sink, std::vector<std::string>& notes) {
    const CsvTable& m = tables.minerals;
    for (const char* line : kHeader) write_exact(sink, kTextLine, {line}, "NMINERAL.DAT header", notes);
    for (int r = 0; r < m.rows(); ++r) {
        const std::string name = checked_name(m, r, "name");
        const std::string& formula = m.cell(r, "formula");
        check_phases(m, r);
        const auto k1 = stored_coefficients(m, r, 1);
        const auto k2 = stored_coefficients(m, r, 2);
        const auto k3 = stored_coefficients(m, r, 3);
        const double no_measured_slope = 0;
        const double spare = 0;
        const std::string what = "NMINERAL.DAT mineral " + name + ", line ";

        write_exact(sink, kNameLine, {Name::of(name), Name::of(formula.size() <= 8 ? formula : "")}, what + "1",
                    notes);
        write_exact(sink, kDataLine,
                    {unit_flag(m, r), m.number(r, "G"), m.number(r, "H"), m.number(r, "S"), m.number(r, "V_cm3")},
                    what + "2", notes);
        write_exact(sink, kSixValues, {k1[0], k1[1], k1[2], k1[3], k1[4], k1[5]}, what + "3", notes);
        write_exact(sink, kFourValues,
                    {k1[6], m.number(r, "Ttr1_K"), m.number(r, "Htr1"), m.number(r, "dV1_cm3")}, what + "4", notes);
        write_exact(sink, kSixValues, {no_measured_slope, k2[0], k2[1], k2[2], k2[3], k2[4]}, what + "5", notes);
        write_exact(sink, kFourValues, {k2[5], k2[6], m.number(r, "Ttr2_K"), m.number(r, "Htr2")}, what + "6",
                    notes);
        write_exact(sink, kSixValues, {m.number(r, "dV2_cm3"), no_measured_slope, k3[0], k3[1], k3[2], k3[3]},
                    what + "7", notes);
        write_exact(sink, kFourValues, {k3[4], k3[5], k3[6], spare}, what + "8", notes);
    }
}

}  // namespace qelt::databuild
