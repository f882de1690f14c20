#include "console/reports/mineral_reader.hpp"

#include <cstdint>

#include "formats/result_layouts.hpp"
#include "physics/mineral.hpp"
#include "physics/units.hpp"
#include "records/errors.hpp"
#include "records/records.hpp"

namespace qelt {

namespace {

constexpr double kJouleToCalorie = physics::kCaloriesPerJoule;
using physics::kVerticalSlope;
constexpr double kCm3ToCalPerBar = physics::kCalBarPerCm3;
// The file keeps k1, k2*10**3, k3*10**-5, k4*10**-2, k5*10**5, k6*10**-7 and k7*10**-4.
constexpr const double (&kUnscale)[7] = physics::kUnscaleMineralCp;

const Layout kHeaderLine("(A8)");
const Layout kNameLine("(2A8)");
const Layout kRestOfEntry("(/,/,/,/,/,/)");

// Lines 2 to 8 of an entry.
const Layout kLine2("(A1,2F15.0,2F15.5)");
const Layout kSixValues("(6F12.4)");
const Layout kFourValues("(4F12.4)");

}  // namespace

using namespace result_layouts::mineral_echo;

namespace {

const Name kHeaderEnd = Name::of("********");

std::string trimmed(const Name& name) {
    std::string_view v = name.view();
    size_t end = v.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : v.substr(0, end + 1));
}

LineSource& mineral_file() { return input_channel(unit_of(kMineralFile)); }

// The echo of one transition: its line and the coefficients of the phase above it.
void write_transition(int16_t unit, double Ttr, double Htr, double s, double dV, int phase) {
    const MineralRecordTable& r = MineralRecord;
    write_record(unit, kTransitionLine,
                 {Ttr, Htr, s, dV, r.k(phase, 1), r.k(phase, 2), r.k(phase, 3), r.k(phase, 4), r.k(phase, 5),
                  r.k(phase, 6), r.k(phase, 7)});
}

}  // namespace

void rewind_mineral_file() { mineral_file().rewind(); }

void skip_mineral_header() {
    LineSource& file = mineral_file();
    Name first;
    while (read_record(file, kHeaderLine, {first}))
        if (first == kHeaderEnd) return;
    throw RunError(file.name() + ": no line starting with \"********\" ends the header (" +
                   std::to_string(file.line_number()) + " lines read)");
}

bool read_mineral_name(Name& name) {
    Name unused;
    return read_record(mineral_file(), kNameLine, {name, unused});
}

bool skip_mineral_entry() { return read_record(mineral_file(), kRestOfEntry, {}); }

void README(const Name& name) {
    LineSource& file = mineral_file();
    MineralRecordTable& r = MineralRecord;
    const std::string entry = " of 8 of the entry of mineral " + trimmed(name);
    auto line = [&entry](int n) { return "line " + std::to_string(n) + entry; };

    // 1. Lines 2 to 8; Vref, dV1 and dV2 are working values only.
    char flag = ' ';
    double Vref = 0, dV1 = 0, dV2 = 0;
    require_record(file, kLine2, {flag, r.Gref, r.Href, r.Sref, Vref}, line(2));
    require_record(file, kSixValues, {r.k(1, 1), r.k(1, 2), r.k(1, 3), r.k(1, 4), r.k(1, 5), r.k(1, 6)}, line(3));
    require_record(file, kFourValues, {r.k(1, 7), r.Ttr1, r.Htr1, dV1}, line(4));
    require_record(file, kSixValues, {r.s1, r.k(2, 1), r.k(2, 2), r.k(2, 3), r.k(2, 4), r.k(2, 5)}, line(5));
    require_record(file, kFourValues, {r.k(2, 6), r.k(2, 7), r.Ttr2, r.Htr2}, line(6));
    require_record(file, kSixValues, {dV2, r.s2, r.k(3, 1), r.k(3, 2), r.k(3, 3), r.k(3, 4)}, line(7));
    require_record(file, kFourValues, {r.k(3, 5), r.k(3, 6), r.k(3, 7), r.spare}, line(8));

    // 2. The echo, with the values as read.
    const int16_t results = unit_of(kResultsFile);
    write_record(results, kDataLine, {name, r.Gref, r.Href, r.Sref, Vref});
    if (r.Ttr1 != 0) {
        write_record(results, kTransitionHead, {});
        write_transition(results, r.Ttr1, r.Htr1, r.s1, dV1, 2);
        if (r.Ttr2 != 0) write_transition(results, r.Ttr2, r.Htr2, r.s2, dV2, 3);
    }

    // 3. Energies, entropy and heat capacities from joules.
    if (flag == 'J' || flag == 'j') {
        r.Gref = r.Gref * kJouleToCalorie;
        r.Href = r.Href * kJouleToCalorie;
        r.Sref = r.Sref * kJouleToCalorie;
        r.Htr1 = r.Htr1 * kJouleToCalorie;
        r.Htr2 = r.Htr2 * kJouleToCalorie;
        for (int slot = 1; slot <= 7; ++slot)
            for (int phase = 1; phase <= 3; ++phase) r.k(phase, slot) = r.k(phase, slot) * kJouleToCalorie;
    }

    // 4. A transition without a measured slope.
    if (r.s1 == 0) r.s1 = kVerticalSlope;
    if (r.s2 == 0) r.s2 = kVerticalSlope;

    // 5. Unscale the coefficients of the three phases.
    for (int phase = 1; phase <= 3; ++phase)
        for (int slot = 2; slot <= 7; ++slot) r.k(phase, slot) = r.k(phase, slot) * kUnscale[slot - 1];

    // 6. Phase volumes, summed in cm3/mol, then in cal/(mol bar).
    double V2 = dV1 + Vref;
    double V3 = V2 + dV2;
    r.V1 = Vref * kCm3ToCalPerBar;
    r.V2 = V2 * kCm3ToCalPerBar;
    r.V3 = V3 * kCm3ToCalPerBar;

    // 7. Clapeyron slopes, dP/dT = Htr / (dV Ttr), where the transition has both.
    if (r.V1 != r.V2 && r.Htr1 != 0) r.s1 = physics::clapeyron_slope(r.Htr1, r.Ttr1, r.V1, r.V2);
    if (r.V2 != r.V3 && r.Htr2 != 0) r.s2 = physics::clapeyron_slope(r.Htr2, r.Ttr2, r.V2, r.V3);
}

std::string mineral_record_problem(const Name& name) {
    const MineralRecordTable& r = MineralRecord;
    const std::string mineral = "Mineral " + trimmed(name) + ": ";
    if (r.Ttr1 < 0) return mineral + "the first transition temperature (Ttr1) is negative";
    if (r.Ttr2 < 0) return mineral + "the second transition temperature (Ttr2) is negative";
    if (r.Ttr2 != 0 && r.Ttr1 == 0)
        return mineral + "the second transition temperature (Ttr2) is set while the first (Ttr1) is 0";
    if (r.Ttr2 != 0 && !(r.Ttr2 > r.Ttr1))
        return mineral + "the second transition temperature (Ttr2) does not lie above the first (Ttr1)";
    return "";
}

}  // namespace qelt
