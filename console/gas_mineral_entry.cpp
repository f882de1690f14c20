// The gas and the mineral group of the reaction entry dialogue.
#include <string>

#include "console/console.hpp"
#include "console/reaction_dialogue.hpp"
#include "console/reports/data_echo.hpp"
#include "console/reports/gas_model.hpp"
#include "console/reports/mineral_model.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "formats/result_layouts.hpp"

namespace qelt {

namespace {

const Layout kMenuRow("(5X,4(I3,1X,A8,6X))");
const Layout kGasPrompt(
    "(/,/,5X,'Input stoichiometric coefficients, indexes ','and mole fraction',/,5X,'for the gases (1 line)',/)");
const Layout kSpeciesEcho("(5X,F6.3,1X,':',A8,2X,F4.2)");
const Layout kConfirm("(/,5X,'Is this correct ?',/)");
const Layout kMineralPrompt("(/,/,5X,'Input mineral name as it appears in data file',/)");
const Layout kMineralName("(A8)");
const Layout kMineralCoefPrompt("(8X,'Input coefficient and activity of ',A8)");
const Layout kChangeQuestion("(/,/,5X,'Do you want to change data for the minerals ?')");
const Layout kFound("(5X,'Found : ',A8,' Coef= ',F6.3,'  Act= ',F4.2)");
const Layout kAllFound("(/,5X,'That''s it !  Is this correct ?',/)");
const Layout kNotFound("(/,5X,'I cannot find the following mineral : ',A8)");

}  // namespace

using namespace result_layouts::mineral_entry;

namespace {

// Reads coefficient, gas index and mole fraction of every gas; asks again
// while an index lies outside the loaded gases or a mole fraction is negative.
void read_gases() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (;;) {
        show(kGasPrompt, {});
        In vars[3 * kMaxReactionGases];
        for (int k = 1; k <= r.NGAS; ++k) {
            vars[3 * k - 3] = r.gas_coef(k);
            vars[3 * k - 2] = r.gas_index(k);
            vars[3 * k - 1] = r.gas_fraction(k);
        }
        read_list(std::span<const In>(vars, size_t(3 * r.NGAS)));
        std::string problem;
        for (int k = 1; k <= r.NGAS && problem.empty(); ++k) {
            if (r.gas_index(k) < 1 || r.gas_index(k) > GasesLoaded)
                problem = "    Gas " + std::to_string(k) + ": the index " + std::to_string(r.gas_index(k)) +
                          " is not between 1 and " + std::to_string(GasesLoaded) + ".";
            else if (r.gas_fraction(k) < 0)
                problem = "    Gas " + std::to_string(k) + ": a mole fraction cannot be negative.";
        }
        if (problem.empty()) return;
        say({problem});
    }
}

void read_minerals() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (int m = 1; m <= r.NMIN; ++m) {
        show(kMineralPrompt, {});
        read_console_record(kMineralName, {SpeciesNames.mineral(m)});
        for (;;) {
            show(kMineralCoefPrompt, {SpeciesNames.mineral(m)});
            read_list({r.min_coef(m), r.min_activity(m)});
            if (r.min_activity(m) > 0) break;
            say({"    The activity of a mineral must be positive."});
        }
    }
}

// After a failed search or a refused result: the file goes back to its start
// and the results file records that the minerals are given again.
void start_correction() {
    rewind_mineral_file();
    write_record(unit_of(kResultsFile), kCorrection, {});
}

// Searches the mineral file for the reaction's minerals, in the order of the
// file, computing each one found. True when all were found and computed.
bool search_minerals() {
    ReactionSpeciesTable& r = ReactionSpecies;
    int16_t found_order[kMaxReactionMinerals + 1] = {};
    int found = 0;
    skip_mineral_header();
    while (found < r.NMIN) {
        Name name;
        if (!read_mineral_name(name)) break;
        int m = 0;
        for (int k = 1; k <= r.NMIN && m == 0; ++k)
            if (SpeciesNames.mineral(k) == name) m = k;
        if (m == 0) {
            if (!skip_mineral_entry()) break;
            continue;
        }
        found_order[m] = int16_t(++found);
        show(kFound, {SpeciesNames.mineral(m), r.min_coef(m), r.min_activity(m)});
        README(name);
        std::string problem = mineral_record_problem(name);
        if (!problem.empty()) {
            say({"    ", problem, "; enter the minerals again."});
            return false;
        }
        SOLIDS(int16_t(m));
    }
    if (found >= r.NMIN) return true;
    for (int m = 1; m <= r.NMIN; ++m)
        if (found_order[m] == 0) show(kNotFound, {SpeciesNames.mineral(m)});
    return false;
}

}  // namespace

void gas_entry() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (;;) {
        for (int k = 1; k <= GridSelection.gas_count; ++k) show(kMenuRow, {k, SpeciesNames.gas(k)});
        read_gases();
        for (int k = 1; k <= r.NGAS; ++k) {
            if (r.gas_fraction(k) == 0) r.gas_fraction(k) = 1;
            show(kSpeciesEcho, {r.gas_coef(k), SpeciesNames.gas(r.gas_index(k)), r.gas_fraction(k)});
        }
        show(kConfirm, {});
        if (answer_is('Y')) {
            WRITGA();
            GASES();
            return;
        }
    }
}

void mineral_entry() {
    for (;;) {
        do {
            read_minerals();
            show(kChangeQuestion, {});
        } while (answer_is('Y'));
        if (search_minerals()) {
            show(kAllFound, {});
            if (answer_is('Y')) return;
        }
        start_correction();
    }
}

}  // namespace qelt
