#include "formats/gwb_writer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "formats/exact_decimal.hpp"
#include "formats/llnl_entries.hpp"

namespace qelt::formats::gwb {

namespace {

const std::map<std::string, std::string>& element_names() {
    static const std::map<std::string, std::string> names = {
        {"Ag", "Silver"},     {"Al", "Aluminum"},   {"Am", "Americium"},  {"Ar", "Argon"},      {"As", "Arsenic"},
        {"Au", "Gold"},       {"B", "Boron"},       {"Ba", "Barium"},     {"Be", "Beryllium"},  {"Bi", "Bismuth"},
        {"Br", "Bromine"},    {"C", "Carbon"},      {"Ca", "Calcium"},    {"Cd", "Cadmium"},    {"Ce", "Cerium"},
        {"Cl", "Chlorine"},   {"Co", "Cobalt"},     {"Cr", "Chromium"},   {"Cs", "Cesium"},     {"Cu", "Copper"},
        {"Dy", "Dysprosium"}, {"Er", "Erbium"},     {"Eu", "Europium"},   {"F", "Fluorine"},    {"Fe", "Iron"},
        {"Ga", "Gallium"},    {"Gd", "Gadolinium"}, {"Ge", "Germanium"},  {"H", "Hydrogen"},    {"He", "Helium"},
        {"Hf", "Hafnium"},    {"Hg", "Mercury"},    {"Ho", "Holmium"},    {"I", "Iodine"},      {"In", "Indium"},
        {"Ir", "Iridium"},    {"K", "Potassium"},   {"Kr", "Krypton"},    {"La", "Lanthanum"},  {"Li", "Lithium"},
        {"Lu", "Lutetium"},   {"Mg", "Magnesium"},  {"Mn", "Manganese"},  {"Mo", "Molybdenum"}, {"N", "Nitrogen"},
        {"Na", "Sodium"},     {"Nb", "Niobium"},    {"Nd", "Neodymium"},  {"Ne", "Neon"},       {"Ni", "Nickel"},
        {"Np", "Neptunium"},  {"O", "Oxygen"},      {"Os", "Osmium"},     {"P", "Phosphorus"},  {"Pb", "Lead"},
        {"Pd", "Palladium"},  {"Pm", "Promethium"}, {"Pr", "Praseodymium"}, {"Pt", "Platinum"}, {"Pu", "Plutonium"},
        {"Ra", "Radium"},     {"Rb", "Rubidium"},   {"Re", "Rhenium"},    {"Rh", "Rhodium"},    {"Rn", "Radon"},
        {"Ru", "Ruthenium"},  {"S", "Sulfur"},      {"Sb", "Antimony"},   {"Sc", "Scandium"},   {"Se", "Selenium"},
        {"Si", "Silicon"},    {"Sm", "Samarium"},   {"Sn", "Tin"},        {"Sr", "Strontium"},  {"Ta", "Tantalum"},
        {"Tb", "Terbium"},    {"Tc", "Technetium"}, {"Te", "Tellurium"},  {"Th", "Thorium"},    {"Ti", "Titanium"},
        {"Tl", "Thallium"},   {"Tm", "Thulium"},    {"U", "Uranium"},     {"V", "Vanadium"},    {"W", "Tungsten"},
        {"Xe", "Xenon"},      {"Y", "Yttrium"},     {"Yb", "Ytterbium"},  {"Zn", "Zinc"},       {"Zr", "Zirconium"}};
    return names;
}

std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// GWB's ion size of an aqueous species: the catalogue's, and -0.5 for the
// dissolved gases other than CO2 (O2, H2), as GWB's LLNL datasets flag them.
double ion_size_of(const llnl::Entry& e) {
    if (e.name == "H2O") return 0;
    const FittedReaction* r = e.source;
    if (!r) return 0;
    if (r->co2_model && e.name != "CO2(aq)") return -0.5;
    return r->ion_size.value_or(0);
}

Species species_of(const llnl::Entry& e, bool reaction) {
    Species s;
    s.name = e.name;
    s.mole_weight = e.molecular_weight.value_or(0);
    if (reaction) {
        for (size_t k = 1; k < e.reaction.size(); ++k) s.reaction.push_back({e.reaction[k].coefficient, e.reaction[k].name});
        s.log_k = e.log_k;
    } else {
        for (const auto& [element, n] : e.elements) s.elements.push_back({n, element});
    }
    return s;
}

}  // namespace

std::string element_name(const std::string& symbol) {
    const auto it = element_names().find(symbol);
    return it == element_names().end() ? symbol : it->second;
}

File gwb_file(const formats::Database& d, std::vector<std::string>& notes) {
    const DatabaseFacts& f = d.facts;
    const llnl::Entries entries = llnl::llnl_entries(d, {"O2(aq)", {{"H2O(g)", "Steam"}}}, notes);
    File out;
    out.header = {"dataset of thermodynamic data for gwb programs", "dataset format: jan19",
                  "activity model: debye-huckel", "fugacity model: ideal", "* ",
                  "* written by qelt-dbgen (QELT " + (f.version.empty() ? std::string("unknown version") : f.version) + ")",
                  "* command: " + f.command_line,
                  "* water: " + f.water,
                  "* models: " + f.models,
                  f.pressure_bar ? "* pressure: every log K is for " + shortest_text(*f.pressure_bar) + " bar"
                                 : std::string("* pressure: every log K is for psat, the larger of 1 bar and the "
                                               "saturation pressure"),
                  "* activity: debye-huckel a and b of this water, B-dot of Helgeson (1969) (" + f.bdot_rule +
                      "); c co2 and c h2o 500.0000: QELT has no such coefficients",
                  "* ion sizes: the catalogue's (the LLNL set of data0.com.V8.R6), else " + f.ion_size_rule +
                      "; -0.5 for dissolved O2 and H2",
                  "* gases: ideal (the catalogue has no critical constants); H2O(g) (Steam) from the ideal-gas part "
                  "of IAPWS-95",
                  "* oxides: none written",
                  "* names: data0.com.V8.R6's where the catalogue knows them, else the catalogue's",
                  ""};
    std::vector<double> T, P, A, B, bdot;
    for (const DebyeHuckelPoint& p : f.debye_huckel) {
        T.push_back(p.T_C);
        P.push_back(std::isfinite(p.P) ? p.P : llnl::kNoData);
        A.push_back(std::isfinite(p.A) ? p.A : llnl::kNoData);
        B.push_back(std::isfinite(p.B) ? p.B : llnl::kNoData);
        bdot.push_back(std::isfinite(p.bdot) ? p.bdot : llnl::kNoData);
    }
    const std::vector<double> none(T.size(), llnl::kNoData);
    out.grids = {{"temperatures", T}, {"pressures", P}, {"debye huckel a (adh)", A}, {"debye huckel b (bdh)", B},
                 {"bdot", bdot},      {"c co2 1", none}, {"c co2 2", none},           {"c co2 3", none},
                 {"c co2 4", none},   {"c h2o 1", none}, {"c h2o 2", none},           {"c h2o 3", none},
                 {"c h2o 4", none}};

    std::vector<const ElementMasters*> elements = entries.elements;
    std::sort(elements.begin(), elements.end(),
              [](const ElementMasters* a, const ElementMasters* b) { return a->element < b->element; });
    for (const ElementMasters* e : elements) out.elements.push_back({element_name(e->element), e->element, e->mass.value_or(0)});

    for (const llnl::Entry& e : entries.entries) {
        const bool aqueous = e.section == llnl::Section::Basis || e.section == llnl::Section::Auxiliary ||
                             e.section == llnl::Section::Aqueous;
        Species s = species_of(e, e.section != llnl::Section::Basis);
        if (aqueous) {
            s.charge = e.charge.value_or(0);
            s.ion_size = ion_size_of(e);
        }
        switch (e.section) {
        case llnl::Section::Basis: out.basis.push_back(std::move(s)); break;
        case llnl::Section::Auxiliary: out.redox.push_back(std::move(s)); break;
        case llnl::Section::Aqueous: out.aqueous.push_back(std::move(s)); break;
        case llnl::Section::Solid:
            s.mole_volume = e.source ? e.source->molar_volume.value_or(0) : 0;
            s.formula = e.source && !e.source->left.empty() ? e.source->left[0].species : "";
            out.minerals.push_back(std::move(s));
            break;
        case llnl::Section::Gas: out.gases.push_back(std::move(s)); break;
        }
    }
    // H2O first, then the basis by name, as GWB's datasets list them.
    std::stable_sort(out.basis.begin(), out.basis.end(), [](const Species& a, const Species& b) {
        if ((a.name == "H2O") != (b.name == "H2O")) return a.name == "H2O";
        return folded(a.name) < folded(b.name);
    });
    // The free electron: e- = 0.5 H2O - 0.25 O2(g) - H+, log K -1/4 that of
    // 2 H2O = O2(g) + 4 H+ + 4 e-.
    Species electron;
    electron.name = "e-";
    electron.charge = -1;
    electron.ion_size = 0;
    electron.mole_weight = 0;
    electron.reaction = {{0.5, "H2O"}, {-0.25, "O2(g)"}, {-1, "H+"}};
    for (size_t i = 0; i < T.size(); ++i)
        electron.log_k.push_back(i < f.eh_points.size() && std::isfinite(f.eh_points[i].log_k) ? -f.eh_points[i].log_k / 4
                                                                                              : llnl::kNoData);
    out.electron.push_back(std::move(electron));
    return out;
}

std::string write_gwb_database(const formats::Database& database, std::vector<std::string>& notes) {
    return write(gwb_file(database, notes));
}

}  // namespace qelt::formats::gwb
