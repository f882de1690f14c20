#include "console/startup.hpp"

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "physics/units.hpp"
#include "records/errors.hpp"
#include "records/records.hpp"

namespace qelt {

DefaultGridLines DefaultGrid;
int16_t GasesLoaded;
int16_t IonsLoaded;

bool species_has_data(int16_t s) { return s == ReactionSpecies.water_index || (s >= 1 && s <= IonsLoaded); }

const FileName kFileNames[8] = {
    FileName::of("NION.DAT"),    FileName::of("NWATER.DAT"),  FileName::of("NGAS.DAT"),
    FileName::of("NMINERAL.DAT"), FileName::of("VORNADEX.DAT"), FileName::of("QELTOUT.DAT"),
    FileName::of("KLOG.DAT"),    FileName::of("KDIFF.DAT"),
};

namespace {

// Channels of the eight files, in the order they are opened.
constexpr int16_t kChannels[8] = {10, kWaterChannel, kGasChannel, 13, 14, 6, 15, 16};

std::string plain(const FileName& name) {
    std::string s(name.view());
    return s.substr(0, s.find(' '));
}

const Layout kCount5("(I5)");
const Layout kCount2("(I2)");
const Layout kTitle("(A80)");
const Layout kSkipTwo("(/)");
const Layout kCounts("(2I5)");
const Layout kIonLine1("(A8,I4,6E11.4)");
const Layout kIonLine2("(7X,F5.3,6E11.4)");
const Layout kWaterRecord("(F8.3,F5.0,1X,E11.4,8(E11.3))");
const Layout kGasRecord("(2A8,4X,6F10.2)");
const Layout kTableLimit("(A,A12,A,I2)");
const Layout kGridLimit("(A,A,I2,/,A,A,I2,A,A12)");
const Layout kWaterHead("(6X,'P',8X,'T',8X,'G',9X,'DIEL',7X,'Q',11X,'X',11X,'Y',/)");
const Layout kWaterLine("(1X,F11.5,1X,F5.0,1X,5(E11.5,1X))");

// A value read from a file, as a message shows it.
std::string shown_real(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The title lines are the last before the entries: when the file ends inside
// them (its last line has no line end), it was cut short before any entry.
void require_entries_after_titles(const LineSource& file, int announced, const char* entries) {
    if (announced > 0 && file.line_unended())
        throw RunError(file.name() + " ended inside line " + std::to_string(file.line_number()) + ": the " + entries +
                       " are missing");
}

}  // namespace

void open_file_set(FileSystem& fs, FileSet& files) {
    for (int i = 0; i < 8; ++i) {
        std::string name = plain(kFileNames[i]);
        std::string why;
        if (i < 5) {
            std::string content;
            if (!fs.read_file(name, content, why))
                throw RunError("cannot open " + name + ": " + why,
                               "QELT reads its data files from the current folder; `make run` starts it on the "
                               "example data.");
            files.inputs[i] = std::make_unique<MemorySource>(name, std::move(content));
            bind_input(kChannels[i], files.inputs[i].get());
        } else {
            files.outputs[i - 5] = fs.create_file(name, why);
            if (!files.outputs[i - 5]) throw RunError("cannot create " + name + ": " + why);
            bind_output(kChannels[i], files.outputs[i - 5].get());
        }
    }
    set_file_units();
}

void set_file_units() {
    FileUnits.unit(kIonFile) = 10;
    FileUnits.unit(kMineralFile) = 13;
    FileUnits.unit(kDatabaseFile) = 14;
    FileUnits.unit(kResultsFile) = 6;
    FileUnits.unit(kKlogFile) = 15;
    FileUnits.unit(kKdiffFile) = 16;
    FileUnits.unit(kConsole) = 5;
}

void set_start_values() {
    PTGrid.Tr = 298.15;
    PTGrid.Pr = 1;
    FreeEnergies.water_Gref = -56686;
    ReactionSpecies.water_index = 40;
    PTGrid.T = {};
    PTGrid.t_C = {};
    PTGrid.P = {};
}

void load_ions() {
    LineSource& file = input_channel(unit_of(kIonFile));
    int16_t n = 0;
    require_record(file, kCount5, {n}, "the number of ion entries (line 1)");
    if (n > kMaxIons) {
        show(kTableLimit, {" The number of ions selected in ", kFileNames[0], " must be <= ", kMaxIons});
        throw RunStop{1};
    }
    Text<80> skipped;
    require_record(file, kTitle, {skipped}, "title line 2");
    require_record(file, kTitle, {skipped}, "title line 3");
    require_entries_after_titles(file, n, "ion entries");
    IonsLoaded = 0;
    for (int i = 1; i <= n; ++i) {
        if (!read_record(file, kIonLine1,
                         {SpeciesNames.ion(i), IonData.Z(i), IonData.Gref(i), IonData.Href(i), IonData.Sref(i),
                          IonData.ref4(i), IonData.ref5(i), IonData.a1(i)}))
            break;
        if (SpeciesNames.ion(i).is_blank()) break;
        require_record(file, kIonLine2,
                       {IonData.radius(i), IonData.a2(i), IonData.a3(i), IonData.a4(i), IonData.c1(i),
                        IonData.c2(i), IonData.omega(i)},
                       "the second line of ion entry " + std::to_string(i));
        IonsLoaded = int16_t(i);
    }
    say({"    The data for the ions has been read..."});
    say({});
}

void load_water() {
    LineSource& file = input_channel(kWaterChannel);
    Text<80> skipped;
    require_record(file, kTitle, {skipped}, "title line 1");
    require_record(file, kTitle, {skipped}, "title line 2");
    int16_t& NT = GridSelection.NT;
    int16_t& NP = GridSelection.NP;
    require_record(file, kCounts, {NT, NP}, "the counts line (line 3)");
    if (NT > kMaxTemperatures || NP > kMaxPressures) {
        show(kGridLimit, {" The number of temperatures must ", "be less than ", kMaxTemperatures,
                          " and the number of pressures must ", "be less than ", kMaxPressures, " in ",
                          kFileNames[1]});
        throw RunStop{1};
    }
    if (NT < 1 || NP < 1)
        throw RunError(file.name() + " line 3: the numbers of temperatures (" + std::to_string(NT) +
                       ") and pressures (" + std::to_string(NP) + ") must be at least 1");
    GridSelection.NTS = NT;
    GridSelection.NPS = NP;
    for (int p = 1; p <= NP; ++p) {
        for (int t = 1; t <= NT; ++t) {
            require_record(file, kWaterRecord,
                           {PTGrid.P(t, p), PTGrid.t_C(t), FreeEnergies.G_w(t, p), WaterBorn.DIEL(t, p),
                            WaterBorn.Q(t, p), WaterBorn.X(t, p), WaterBorn.Y(t, p), WaterBorn.g(t, p),
                            WaterBorn.dgdT(t, p), WaterBorn.dgdP(t, p), WaterBorn.d2gdT2(t, p)},
                           "the record of temperature index " + std::to_string(t) + " and pressure index " +
                               std::to_string(p));
            // The Born functions divide by it: 0 or less gives infinities
            // and nonsense in every aqueous property.
            if (!(WaterBorn.DIEL(t, p) > 0))
                throw RunError(file.name() + " line " + std::to_string(file.line_number()) +
                               ", columns 26-36: the dielectric constant " + shown_real(WaterBorn.DIEL(t, p)) +
                               " is not positive");
        }
    }
    require_record(file, kTitle, {DefaultGrid.pressures}, "the default pressure-index line");
    require_record(file, kTitle, {DefaultGrid.temperatures}, "the default temperature-index line");
    for (int t = 1; t <= NT; ++t) PTGrid.T(t) = PTGrid.t_C(t) + physics::kCelsiusToKelvinGrid;
    say({"    The data for water has been read...."});
    say({});
}

void offer_water_echo() {
    say({"    Do you want to echo it on the screen ?  "});
    if (!answer_is('Y')) return;
    for (int p = 1; p <= GridSelection.NP; ++p) {
        show(kWaterHead, {});
        for (int t = 1; t <= GridSelection.NT; ++t)
            show(kWaterLine, {PTGrid.P(t, p), PTGrid.t_C(t), FreeEnergies.G_w(t, p), WaterBorn.DIEL(t, p),
                              WaterBorn.Q(t, p), WaterBorn.X(t, p), WaterBorn.Y(t, p)});
        pause();
    }
}

void load_gases() {
    LineSource& file = input_channel(kGasChannel);
    int16_t& count = GridSelection.gas_count;
    require_record(file, kCount2, {count}, "the number of gases (line 1)");
    if (count > kMaxGases) {
        show(kTableLimit, {" The number of gases selected in ", kFileNames[2], " must be <= ", kMaxGases});
        throw RunStop{1};
    }
    require_record(file, kSkipTwo, std::span<const In>(), "title lines 2 and 3");
    require_entries_after_titles(file, count, "gas records");
    GasesLoaded = 0;
    for (int k = 1; k <= count; ++k) {
        if (!read_record(file, kGasRecord,
                         {SpeciesNames.gas(k), SpeciesNames.gas_second(k), GasData.Gref(k), GasData.Href(k),
                          GasData.Sref(k), GasData.A(k), GasData.B(k), GasData.C(k)}))
            break;
        GasesLoaded = int16_t(k);
    }
    say({"    The data for the gases has been read..."});
    say({});
}

void start_up() {
    set_start_values();
    load_ions();
    load_water();
    offer_water_echo();
    load_gases();
}

}  // namespace qelt
