#include "console/main_loop.hpp"

#include "console/console.hpp"
#include "console/database/database_mode.hpp"
#include "console/grid_dialogue.hpp"
#include "console/reaction_dialogue.hpp"
#include "console/reports/mineral_reader.hpp"
#include "console/startup.hpp"

namespace qelt {

namespace {
const Layout kAnotherReaction("(/,/,5X,'Do you want to calculate another reaction ?',/)");
const Layout kKeepGrid("(5X,'Do you want to keep the same P-T grid ?',/)");
}  // namespace

void main_loop() {
    grid_dialogue();
    for (;;) {
        say({"Do you want to read stochiometries from VORNADEX ? "});
        if (answer_is('Y')) {
            READER();
            return;
        }
        reaction_dialogue();
        show(kAnotherReaction, {});
        if (!answer_is('Y')) return;
        rewind_mineral_file();
        show(kKeepGrid, {});
        if (!answer_is('Y')) {
            select_whole_grid();
            grid_dialogue();
        }
    }
}

void reset_driver_state() {
    DefaultGrid = {};
    GasesLoaded = 0;
    IonsLoaded = 0;
    reset_database_mode();
}

}  // namespace qelt
