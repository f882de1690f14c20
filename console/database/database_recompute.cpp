// The database mode: each selected entry becomes a one-entry reaction whose
// log K is recomputed on the grid in force, written to KLOG.DAT and compared
// with the stored values in KDIFF.DAT.
#include <algorithm>
#include <string>

#include "console/console.hpp"
#include "console/database/database_mode.hpp"
#include "console/non_finite_note.hpp"
#include "console/reports/aqueous_model.hpp"
#include "console/reports/data_echo.hpp"
#include "console/reports/gas_model.hpp"
#include "console/reports/mineral_model.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/reports/reaction_properties.hpp"
#include "console/startup.hpp"
#include "formats/result_layouts.hpp"

namespace qelt {

int16_t computed_log_k_columns() {
    if (GridSelection.NPS < 1) return 0;
    return int16_t(std::clamp<int>(GridSelection.NTS, 0, kLogKColumns));
}

namespace {

DatabaseModeState& db = DatabaseMode;

}  // namespace

using namespace result_layouts::database_marks;

namespace {

const Layout kGasMissing("(5X,'Could not find ',A8,' in the gas data file !')");
const Layout kMineralFound("(5X,'Found ',A8,' thermo data in Mineral file')");
const Layout kMineralMissing("(/,/,5X,'Could not find ',A8,' in Mineral file')");
const Layout kFinished("(/,/,/,5X,'Okay.... the calculation is finished !',/)");
const Layout kGoBack("(/,5X,'Do you want to go back to the selection process ?',/)");

// log K at the selected temperatures, as REAC leaves it.
Vec<double, kMaxTemperatures> g_new_log_k;

// Component c of the database is species c of the ion table, except
// component 2, which is water.
int16_t species_of_component(int16_t c) { return c == 2 ? ReactionSpecies.water_index : c; }

// The entry's pairs must fit the reaction and name components of the
// database; otherwise the entry is reported and skipped.
bool entry_can_be_computed(const DatabaseEntry& e) {
    if (e.pair_count > kMaxReactionAqueous) {
        say({"    ", std::string(e.name.view()), " has ", std::to_string(e.pair_count),
             " component pairs, more than the 10 a reaction holds; it is skipped."});
        return false;
    }
    for (int k = 1; k <= e.pair_count; ++k)
        if (e.component(k) < 1 || e.component(k) > db.component_count) {
            say({"    ", std::string(e.name.view()), " names component ", std::to_string(e.component(k)),
                 ", not one of the ", std::to_string(db.component_count), " of VORNADEX; it is skipped."});
            return false;
        }
    for (int k = 1; k <= e.pair_count; ++k)
        if (!species_has_data(species_of_component(e.component(k)))) {
            say({"    ", std::string(e.name.view()), " names component ", std::to_string(e.component(k)),
                 ", an empty slot of the ion table of NION.DAT; it is skipped."});
            return false;
        }
    return true;
}

// The aqueous species of the reaction that turns one unit of the entry into
// its components. Only the water pair gets its activity here; the others keep
// theirs: 0 until REAC, which takes 0 as 1 and keeps the 1, has used the
// position (the mode clears them when it starts).
void set_aqueous_species(const DatabaseEntry& e) {
    ReactionSpeciesTable& r = ReactionSpecies;
    r.NAQ = e.pair_count;
    for (int k = 1; k <= e.pair_count; ++k) {
        r.aq_coef(k) = e.coefficient(k);
        r.aq_index(k) = species_of_component(e.component(k));
        if (r.aq_index(k) == r.water_index) {
            r.water_coef = e.coefficient(k);
            r.water_activity = 1.0;
            r.aq_activity(k) = 1.0;
        }
    }
}

void write_entry(const DatabaseEntry& e) {
    if (!db.write_files) return;
    int16_t computed = computed_log_k_columns();
    const NonFiniteNote note;
    write_klog_entry(output_channel(unit_of(kKlogFile)), e, g_new_log_k, computed);
    write_kdiff_line(output_channel(unit_of(kKdiffFile)), e, g_new_log_k, computed);
    std::string name(e.name.view());
    name.erase(name.find_last_not_of(' ') + 1);
    note.tell("KLOG.DAT and KDIFF.DAT: the entry " + name);
}

void recompute_gases() {
    bool done[kMaxSelected] = {};
    int done_count = 0;
    for (int g = 1; g <= GridSelection.gas_count && g <= kMaxGases && done_count < db.selected; ++g) {
        int slot = -1;
        for (int i = 0; i < db.selected && slot < 0; ++i)
            if (db.slots[i].name == SpeciesNames.gas(g)) slot = i;
        if (slot < 0) continue;
        done[slot] = true;
        ++done_count;
        const DatabaseEntry& e = db.slots[slot];
        if (!entry_can_be_computed(e)) continue;
        write_record(unit_of(kResultsFile), kPageMark, {"1"});
        set_aqueous_species(e);
        WRITIO();
        AQUION();
        ReactionSpeciesTable& r = ReactionSpecies;
        r.NMIN = 0;
        r.NGAS = 1;
        r.gas_fraction(1) = 1.0;
        r.gas_index(1) = int16_t(g);
        r.gas_coef(1) = -1.0;
        WRITGA();
        GASES();
        REAC(g_new_log_k);
        write_entry(e);
    }
    for (int i = 0; i < db.selected; ++i)
        if (!done[i]) show(kGasMissing, {db.slots[i].name});
}

// Finds the entry name in the mineral file, from where the last search
// stopped; the file wraps around once. Found: the file stands after the
// name line. Not found: it stands after the header, for the next search.
bool find_mineral(const Name& wanted) {
    int restarts = 0;
    for (;;) {
        Name name;
        if (read_mineral_name(name)) {
            if (name == wanted) return true;
            if (skip_mineral_entry()) continue;
        }
        rewind_mineral_file();
        skip_mineral_header();
        if (++restarts == 2) return false;
    }
}

void recompute_minerals() {
    ReactionSpeciesTable& r = ReactionSpecies;
    if (db.selected == 0) return;
    // With more than five entries the properties of every component are
    // computed once, before the first entry.
    const bool all_components_once = db.selected > 5;
    if (all_components_once) {
        // (Components on empty slots of the ion table have no data; the
        // entries that name them are skipped.)
        r.NAQ = 0;
        for (int i = 1; i <= db.component_count; ++i)
            if (species_has_data(species_of_component(int16_t(i))))
                r.aq_index(++r.NAQ) = species_of_component(int16_t(i));
        WRITIO();
        AQUION();
    }
    rewind_mineral_file();
    skip_mineral_header();
    for (int i = 0; i < db.selected; ++i) {
        const DatabaseEntry& e = db.slots[i];
        if (!entry_can_be_computed(e)) continue;
        if (!find_mineral(e.name)) {
            show(kMineralMissing, {e.name});
            continue;
        }
        show(kMineralFound, {e.name});
        write_record(unit_of(kResultsFile), kMineralHeading, {});
        README(e.name);
        std::string problem = mineral_record_problem(e.name);
        if (!problem.empty()) {
            say({"    ", problem, "; it is skipped."});
            continue;
        }
        set_aqueous_species(e);
        if (!all_components_once) {
            WRITIO();
            AQUION();
        }
        r.NGAS = 0;
        r.NMIN = 1;
        r.min_coef(1) = -1.0;
        r.min_activity(1) = 1.0;
        SpeciesNames.mineral(1) = e.name;
        SOLIDS(1);
        REAC(g_new_log_k);
        write_entry(e);
    }
}

}  // namespace

void recompute_selection() {
    if (db.kind == EntryKind::Gases)
        recompute_gases();
    else
        recompute_minerals();
}

bool closing_dialogue() {
    show(kFinished, {});
    show(kGoBack, {});
    return answer_is('Y');
}

}  // namespace qelt
