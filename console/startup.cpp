#include "console/startup.hpp"

#include <string>

#include "console/console.hpp"
#include "formats/entry_files.hpp"
#include "formats/gas_file.hpp"
#include "formats/ion_file.hpp"
#include "formats/water_grid.hpp"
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

const Layout kTableLimit("(A,A12,A,I2)");
const Layout kGridLimit("(A,A,I2,/,A,A,I2,A,A12)");
const Layout kWaterHead("(6X,'P',8X,'T',8X,'G',9X,'DIEL',7X,'Q',11X,'X',11X,'Y',/)");
const Layout kWaterLine("(1X,F11.5,1X,F5.0,1X,5(E11.5,1X))");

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
    const int16_t n = formats::read_ion_count(file);
    if (n > kMaxIons) {
        show(kTableLimit, {" The number of ions selected in ", kFileNames[0], " must be <= ", kMaxIons});
        throw RunStop{1};
    }
    formats::read_ion_titles(file, n);
    IonsLoaded = 0;
    for (int i = 1; i <= n; ++i) {
        formats::IonRecord r{};
        const bool read = formats::read_ion_entry(file, i, r);
        // A blank name ends the list, its first line kept in the slot.
        if (read || r.name.is_blank()) {
            SpeciesNames.ion(i) = r.name;
            IonData.Z(i) = r.Z;
            IonData.Gref(i) = r.Gref;
            IonData.Href(i) = r.Href;
            IonData.Sref(i) = r.Sref;
            IonData.ref4(i) = r.ref4;
            IonData.ref5(i) = r.ref5;
            IonData.a1(i) = r.a1;
        }
        if (!read) break;
        IonData.radius(i) = r.radius;
        IonData.a2(i) = r.a2;
        IonData.a3(i) = r.a3;
        IonData.a4(i) = r.a4;
        IonData.c1(i) = r.c1;
        IonData.c2(i) = r.c2;
        IonData.omega(i) = r.omega;
        IonsLoaded = int16_t(i);
    }
    formats::require_announced_entries(file, n, IonsLoaded, "ion entries");
    say({"    The data for the ions has been read..."});
    say({});
}

void load_water() {
    LineSource& file = input_channel(kWaterChannel);
    const formats::WaterGridCounts counts = formats::read_water_grid_counts(file);
    const int16_t NT = counts.NT;
    const int16_t NP = counts.NP;
    GridSelection.NT = NT;
    GridSelection.NP = NP;
    if (NT > kMaxTemperatures || NP > kMaxPressures) {
        show(kGridLimit, {" The number of temperatures must ", "be less than ", kMaxTemperatures,
                          " and the number of pressures must ", "be less than ", kMaxPressures, " in ",
                          kFileNames[1]});
        throw RunStop{1};
    }
    const formats::WaterGrid grid = formats::read_water_grid_records(file, counts);
    GridSelection.NTS = NT;
    GridSelection.NPS = NP;
    for (int p = 1; p <= NP; ++p) {
        for (int t = 1; t <= NT; ++t) {
            const formats::WaterRecord& r = grid.at(t, p);
            PTGrid.P(t, p) = r.P;
            FreeEnergies.G_w(t, p) = r.G;
            WaterBorn.DIEL(t, p) = r.eps;
            WaterBorn.Q(t, p) = r.Q;
            WaterBorn.X(t, p) = r.X;
            WaterBorn.Y(t, p) = r.Y;
            WaterBorn.g(t, p) = r.g;
            WaterBorn.dgdT(t, p) = r.dgdT;
            WaterBorn.dgdP(t, p) = r.dgdP;
            WaterBorn.d2gdT2(t, p) = r.d2gdT2;
        }
    }
    DefaultGrid.pressures = grid.default_pressures;
    DefaultGrid.temperatures = grid.default_temperatures;
    for (int t = 1; t <= NT; ++t) {
        PTGrid.t_C(t) = grid.t_C[size_t(t - 1)];
        PTGrid.T(t) = grid.T[size_t(t - 1)];
    }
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
    const int16_t count = formats::read_gas_count(file);
    GridSelection.gas_count = count;
    if (count > kMaxGases) {
        show(kTableLimit, {" The number of gases selected in ", kFileNames[2], " must be <= ", kMaxGases});
        throw RunStop{1};
    }
    formats::read_gas_titles(file, count);
    GasesLoaded = 0;
    for (int k = 1; k <= count; ++k) {
        formats::GasRecord r;
        if (!formats::read_gas_entry(file, r)) break;
        SpeciesNames.gas(k) = r.name;
        SpeciesNames.gas_second(k) = r.second;
        GasData.Gref(k) = r.Gref;
        GasData.Href(k) = r.Href;
        GasData.Sref(k) = r.Sref;
        GasData.A(k) = r.a;
        GasData.B(k) = r.b;
        GasData.C(k) = r.c;
        GasesLoaded = int16_t(k);
    }
    formats::require_announced_entries(file, count, GasesLoaded, "gas records");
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
