#include "formats/mineral_file.hpp"

#include <string_view>

#include "formats/exact_record.hpp"
#include "physics/units.hpp"
#include "records/errors.hpp"
#include "records/records.hpp"

namespace qelt::formats {

namespace {

// A reader looks at the first 8 columns of a header line; a writer writes it whole.
const Layout kHeaderLine("(A8)");
const Layout kHeaderText("(A)");
const Layout kNameLine("(2A8)");
const Layout kLine2("(A1,2F15.0,2F15.5)");
const Layout kSixValues("(6F12.4)");
const Layout kFourValues("(4F12.4)");
const Layout kRestOfEntry("(/,/,/,/,/,/)");

const Name kHeaderEnd = Name::of("********");

}  // namespace

void skip_mineral_header(LineSource& file) {
    Name first;
    while (read_record(file, kHeaderLine, {first}))
        if (first == kHeaderEnd) return;
    throw RunError(file.name() + ": no line starting with \"********\" ends the header (" +
                   std::to_string(file.line_number()) + " lines read)");
}

bool read_mineral_name(LineSource& file, Name& name) {
    Name unused;
    return read_record(file, kNameLine, {name, unused});
}

bool skip_mineral_entry(LineSource& file) { return read_record(file, kRestOfEntry, {}); }

void read_mineral_entry(LineSource& file, const Name& name, MineralEntry& e) {
    const std::string entry = " of 8 of the entry of mineral " + message_name(name);
    auto line = [&entry](int n) { return "line " + std::to_string(n) + entry; };
    double (&k)[3][7] = e.k;
    require_record(file, kLine2, {e.flag, e.Gref, e.Href, e.Sref, e.Vref}, line(2));
    require_record(file, kSixValues, {k[0][0], k[0][1], k[0][2], k[0][3], k[0][4], k[0][5]}, line(3));
    require_record(file, kFourValues, {k[0][6], e.Ttr1, e.Htr1, e.dV1}, line(4));
    require_record(file, kSixValues, {e.s1, k[1][0], k[1][1], k[1][2], k[1][3], k[1][4]}, line(5));
    require_record(file, kFourValues, {k[1][5], k[1][6], e.Ttr2, e.Htr2}, line(6));
    require_record(file, kSixValues, {e.dV2, e.s2, k[2][0], k[2][1], k[2][2], k[2][3]}, line(7));
    require_record(file, kFourValues, {k[2][4], k[2][5], k[2][6], e.spare}, line(8));
}

void write_mineral_file(LineSink& file, const std::vector<std::string>& header,
                        const std::vector<NamedMineralEntry>& minerals, std::vector<std::string>& notes) {
    for (const std::string& line : header) write_exact(file, kHeaderText, {line}, "NMINERAL.DAT header", notes);
    write_exact(file, kHeaderText, {kHeaderEnd}, "NMINERAL.DAT header", notes);
    for (const NamedMineralEntry& m : minerals) {
        const MineralEntry& e = m.entry;
        const double(&k)[3][7] = e.k;
        const std::string what = "NMINERAL.DAT mineral " + message_name(m.name) + ", line ";
        write_exact(file, kNameLine, {m.name, m.second}, what + "1", notes);
        write_exact(file, kLine2, {std::string_view(&e.flag, 1), e.Gref, e.Href, e.Sref, e.Vref}, what + "2", notes);
        write_exact(file, kSixValues, {k[0][0], k[0][1], k[0][2], k[0][3], k[0][4], k[0][5]}, what + "3", notes);
        write_exact(file, kFourValues, {k[0][6], e.Ttr1, e.Htr1, e.dV1}, what + "4", notes);
        write_exact(file, kSixValues, {e.s1, k[1][0], k[1][1], k[1][2], k[1][3], k[1][4]}, what + "5", notes);
        write_exact(file, kFourValues, {k[1][5], k[1][6], e.Ttr2, e.Htr2}, what + "6", notes);
        write_exact(file, kSixValues, {e.dV2, e.s2, k[2][0], k[2][1], k[2][2], k[2][3]}, what + "7", notes);
        write_exact(file, kFourValues, {k[2][4], k[2][5], k[2][6], e.spare}, what + "8", notes);
    }
}

physics::MineralParams to_mineral_params(const MineralEntry& e) {
    double Gref = e.Gref, Href = e.Href, Sref = e.Sref, Htr1 = e.Htr1, Htr2 = e.Htr2;
    double k[3][7];
    for (int phase = 0; phase < 3; ++phase)
        for (int slot = 0; slot < 7; ++slot) k[phase][slot] = e.k[phase][slot];

    // Energies, entropy and heat capacities from joules.
    if (e.flag == 'J' || e.flag == 'j') {
        Gref = Gref * physics::kCaloriesPerJoule;
        Href = Href * physics::kCaloriesPerJoule;
        Sref = Sref * physics::kCaloriesPerJoule;
        Htr1 = Htr1 * physics::kCaloriesPerJoule;
        Htr2 = Htr2 * physics::kCaloriesPerJoule;
        for (int slot = 0; slot < 7; ++slot)
            for (int phase = 0; phase < 3; ++phase) k[phase][slot] = k[phase][slot] * physics::kCaloriesPerJoule;
    }

    // A transition without a measured slope.
    double s1 = e.s1 == 0 ? physics::kVerticalSlope : e.s1;
    double s2 = e.s2 == 0 ? physics::kVerticalSlope : e.s2;

    // Unscale the coefficients of the three phases.
    for (int phase = 0; phase < 3; ++phase)
        for (int slot = 1; slot < 7; ++slot) k[phase][slot] = k[phase][slot] * physics::kUnscaleMineralCp[slot];

    // Phase volumes, summed in cm3/mol, then in cal/(mol bar).
    const double V2_cm3 = e.dV1 + e.Vref;
    const double V3_cm3 = V2_cm3 + e.dV2;
    const double V[3] = {e.Vref * physics::kCalBarPerCm3, V2_cm3 * physics::kCalBarPerCm3,
                         V3_cm3 * physics::kCalBarPerCm3};

    // Clapeyron slopes, dP/dT = Htr / (dV Ttr), where the transition has both.
    if (V[0] != V[1] && Htr1 != 0) s1 = physics::clapeyron_slope(Htr1, e.Ttr1, V[0], V[1]);
    if (V[1] != V[2] && Htr2 != 0) s2 = physics::clapeyron_slope(Htr2, e.Ttr2, V[1], V[2]);

    physics::MineralParams m{Gref, Href, Sref, {}, {}};
    const int transitions = e.Ttr1 == 0 ? 0 : e.Ttr2 == 0 ? 1 : 2;
    for (int phase = 0; phase <= transitions; ++phase)
        m.phases.push_back({{{k[phase][0], k[phase][1], k[phase][2], k[phase][3], k[phase][4], k[phase][5],
                              k[phase][6]}},
                            V[phase]});
    if (transitions >= 1) m.transitions.push_back({e.Ttr1, Htr1, s1});
    if (transitions >= 2) m.transitions.push_back({e.Ttr2, Htr2, s2});
    return m;
}

std::string mineral_entry_problem(const MineralEntry& e, const Name& name) {
    const std::string mineral = "Mineral " + message_name(name) + ": ";
    if (e.Ttr1 < 0) return mineral + "the first transition temperature (Ttr1) is negative";
    if (e.Ttr2 < 0) return mineral + "the second transition temperature (Ttr2) is negative";
    if (e.Ttr2 != 0 && e.Ttr1 == 0)
        return mineral + "the second transition temperature (Ttr2) is set while the first (Ttr1) is 0";
    if (e.Ttr2 != 0 && !(e.Ttr2 > e.Ttr1))
        return mineral + "the second transition temperature (Ttr2) does not lie above the first (Ttr1)";
    return "";
}

}  // namespace qelt::formats
