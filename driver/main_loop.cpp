#include "driver/main_loop.hpp"

#include "database/database_mode.hpp"
#include "driver/console.hpp"
#include "driver/grid_dialogue.hpp"
#include "driver/reaction_dialogue.hpp"
#include "driver/startup.hpp"
#include "models/mineral_reader.hpp"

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
