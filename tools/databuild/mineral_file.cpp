// NMINERAL.DAT from minerals.csv, in the layout of formats/mineral_file,
// which writes it: a header of free text, then eight lines per mineral.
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

#include "formats/mineral_file.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::databuild {

namespace {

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
char unit_flag(const CsvTable& m, int r) {
    const std::string& units = m.cell(r, "E_units");
    if (units == "cal") return ' ';
    if (units == "J") return 'J';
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
    std::vector<formats::NamedMineralEntry> minerals;
    for (int r = 0; r < m.rows(); ++r) {
        formats::NamedMineralEntry named;
        const std::string name = checked_name(m, r, "name");
        const std::string& formula = m.cell(r, "formula");
        named.name = Name::of(name);
        named.second = Name::of(formula.size() <= 8 ? formula : "");
        check_phases(m, r);
        formats::MineralEntry& e = named.entry;
        e.flag = unit_flag(m, r);
        e.Gref = m.number(r, "G");
        e.Href = m.number(r, "H");
        e.Sref = m.number(r, "S");
        e.Vref = m.number(r, "V_cm3");
        for (int phase = 0; phase < kMaxPhases; ++phase) {
            const std::array<double, 7> k = stored_coefficients(m, r, phase + 1);
            for (int slot = 0; slot < 7; ++slot) e.k[phase][slot] = k[size_t(slot)];
        }
        e.Ttr1 = m.number(r, "Ttr1_K");
        e.Htr1 = m.number(r, "Htr1");
        e.dV1 = m.number(r, "dV1_cm3");
        e.Ttr2 = m.number(r, "Ttr2_K");
        e.Htr2 = m.number(r, "Htr2");
        e.dV2 = m.number(r, "dV2_cm3");
        // No measured slopes (above), and the spare value 0.
        e.s1 = e.s2 = e.spare = 0;
        minerals.push_back(named);
    }
    formats::write_mineral_file(sink, std::vector<std::string>(std::begin(kHeader), std::end(kHeader)), minerals,
                                notes);
}

}  // namespace qelt::databuild
