#include "console/reaction_dialogue.hpp"

#include <string>

#include "console/console.hpp"
#include "console/reports/aqueous_model.hpp"
#include "console/reports/data_echo.hpp"
#include "console/reports/reaction_properties.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "formats/result_layouts.hpp"

namespace qelt {

namespace {

const Layout kTitlePrompt("(/,/,5X,'Input reaction name and/or title (2 lines)',/)");
const Layout kTitleLine("(10A8)");

}  // namespace

using namespace result_layouts::heading;

namespace {

const Layout kCountsPrompt(
    "(/,5X,'Input total # of aqueous species, gases and ','minerals in the reaction.',/,5X,"
    "'     (Count water as an aqueous species) ',/)");
const Layout kCountsConfirm(
    "(/,5X,'There are',I2,' aqueous species, ',I2,' gases and ',I2,' minerals involved in this ','reaction. ',/,"
    "5X,'Is this correct ?',/)");
const Layout kMenuRow("(5X,4(I3,1X,A8,6X))");
const Layout kWaterIndex("(5X,'    The current index for water is: ',I3)");
const Layout kIonPrompt(
    "(/,/,5X,'Input stoichiometric coefficients, indexes ','and activities for ',/,5X,'the ions (1 line). [Note:  ',"
    "'Reactants should have negative coeffs.]',/)");
const Layout kWaterEcho("(5X,F6.3,' :H2O       ',F4.2)");
const Layout kSpeciesEcho("(5X,F6.3,1X,':',A8,2X,F4.2)");
const Layout kConfirm("(/,5X,'Is this correct ?',/)");

// The title of the current reaction: two lines read as ten pieces of 8.
Name g_title[2][10];
// Handed to REAC, which may fill it; the dialogue does not read it.
Vec<double, kMaxTemperatures> g_work;

void read_title() {
    show(kTitlePrompt, {});
    for (auto& line : g_title) {
        In pieces[10];
        for (int k = 0; k < 10; ++k) pieces[k] = line[k];
        read_console_record(kTitleLine, std::span<const In>(pieces, 10));
    }
}

void write_heading() {
    const int16_t out = unit_of(kResultsFile);
    write_record(out, kHeadingMark, {"1"});
    for (auto& line : g_title) {
        Out pieces[10];
        for (int k = 0; k < 10; ++k) pieces[k] = line[k];
        write_record(out, kHeadingTitle, std::span<const Out>(pieces, 10));
    }
    write_record(out, kHeadingRule, {});
}

void read_counts() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (;;) {
        show(kCountsPrompt, {});
        read_list({r.NAQ, r.NGAS, r.NMIN});
        if (r.NAQ < 0 || r.NAQ > kMaxReactionAqueous || r.NGAS < 0 || r.NGAS > kMaxReactionGases || r.NMIN < 0 ||
            r.NMIN > kMaxReactionMinerals) {
            say({"    A reaction holds 0 to 10 aqueous species (water counted), 0 to 8 gases and 0 to 8 minerals."});
            continue;
        }
        show(kCountsConfirm, {r.NAQ, r.NGAS, r.NMIN});
        if (answer_is('Y')) return;
    }
}

// The filled slots of the ion table, in words.
std::string filled_slots() {
    if (IonsLoaded == 0) return "none";
    if (IonsLoaded == 1) return "slot 1";
    return "slots 1 to " + std::to_string(IonsLoaded);
}

// Reads coefficient, index and activity of every aqueous species; asks again
// while an index lies outside 1 to 40 or names an empty slot of the ion table,
// or an activity is negative.
void read_aqueous_species() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (;;) {
        show(kIonPrompt, {});
        In vars[3 * kMaxReactionAqueous];
        for (int k = 1; k <= r.NAQ; ++k) {
            vars[3 * k - 3] = r.aq_coef(k);
            vars[3 * k - 2] = r.aq_index(k);
            vars[3 * k - 1] = r.aq_activity(k);
        }
        read_list(std::span<const In>(vars, size_t(3 * r.NAQ)));
        std::string problem;
        for (int k = 1; k <= r.NAQ && problem.empty(); ++k) {
            if (r.aq_index(k) < 1 || r.aq_index(k) > kMaxIons)
                problem = "    Species " + std::to_string(k) + ": the index " + std::to_string(r.aq_index(k)) +
                          " is not between 1 and 40.";
            else if (!species_has_data(r.aq_index(k)))
                problem = "    Species " + std::to_string(k) + ": the index " + std::to_string(r.aq_index(k)) +
                          " names an empty slot of the ion table (NION.DAT filled " + filled_slots() + "; " +
                          std::to_string(r.water_index) + " is water).";
            else if (r.aq_activity(k) < 0)
                problem = "    Species " + std::to_string(k) + ": an activity cannot be negative.";
        }
        if (problem.empty()) return;
        say({problem});
    }
}

void aqueous_entry() {
    ReactionSpeciesTable& r = ReactionSpecies;
    for (;;) {
        for (int i = 1; i <= 10; ++i)
            show(kMenuRow, {i, SpeciesNames.ion(i), i + 10, SpeciesNames.ion(i + 10), i + 20, SpeciesNames.ion(i + 20),
                            i + 30, SpeciesNames.ion(i + 30)});
        show(kWaterIndex, {r.water_index});
        read_aqueous_species();
        for (int k = 1; k <= r.NAQ; ++k) {
            if (r.aq_activity(k) == 0) r.aq_activity(k) = 1;
            if (r.aq_index(k) == r.water_index) {
                r.water_coef = r.aq_coef(k);
                r.water_activity = r.aq_activity(k);
                show(kWaterEcho, {r.water_coef, r.water_activity});
            } else {
                show(kSpeciesEcho, {r.aq_coef(k), SpeciesNames.ion(r.aq_index(k)), r.aq_activity(k)});
            }
        }
        show(kConfirm, {});
        if (answer_is('Y')) {
            WRITIO();
            AQUION();
            return;
        }
    }
}

}  // namespace

void reaction_dialogue() {
    read_title();
    write_heading();
    read_counts();
    if (ReactionSpecies.NAQ != 0) aqueous_entry();
    if (ReactionSpecies.NGAS != 0) gas_entry();
    if (ReactionSpecies.NMIN != 0) mineral_entry();
    REAC(g_work);
}

}  // namespace qelt
