#include "console/grid_dialogue.hpp"

#include <string>

#include "console/console.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"

namespace qelt {

namespace {

const Layout kDefaultPressures("(10I5)");
const Layout kDefaultTemperatures("(24I5)");
const Layout kShowPressures("(5X,'PRESSURES:    ',6(F7.2,2X),/,19X,4(F7.2,2X),/)");
const Layout kShowTemperatures("(5X,'TEMPERATURES: ',6(F7.2,2X),/,3(19X,6(F7.2,2X),/),/)");
const Layout kIndexRow("(5X,3(I2,':',1X,F10.0,5X))");
const Layout kTemperatureHead("(4X,3('INDEX  T DEG.C',5X),/)");

GridSelectionTable& sel = GridSelection;

// The first counted index outside 1..limit, or 0 when all are within.
template <int N>
int bad_index(const Vec<int16_t, N>& list, int count, int limit) {
    for (int i = 1; i <= count; ++i)
        if (list(i) < 1 || list(i) > limit) return list(i) == 0 ? -32768 : list(i);
    return 0;
}

std::string shown(int value) { return value == -32768 ? "0" : std::to_string(value); }

// The first n entries of a selection list, as variables to read into.
template <int N>
std::span<const In> first_entries(Vec<int16_t, N>& list, int n, In (&vars)[N]) {
    for (int i = 0; i < n; ++i) vars[i] = In(list(i + 1));
    return std::span<const In>(vars, size_t(n));
}

void show_selection() {
    Out values[kMaxTemperatures];
    for (int j = 1; j <= sel.NPS; ++j) values[j - 1] = Out(PTGrid.P(1, sel.pressures(j)));
    show(kShowPressures, std::span<const Out>(values, size_t(sel.NPS)));
    for (int i = 1; i <= sel.NTS; ++i) values[i - 1] = Out(PTGrid.t_C(sel.temperatures(i)));
    show(kShowTemperatures, std::span<const Out>(values, size_t(sel.NTS)));
}

// The default selection counts up to its last positive entry. False (after
// saying why) when it names an index outside the grid or nothing at all.
bool read_default_selection() {
    In p[kMaxPressures];
    read_stored_line(DefaultGrid.pressures.view(), kDefaultPressures, first_entries(sel.pressures, sel.NP, p),
                     "NWATER.DAT, default pressure-index line");
    for (int j = 1; j <= sel.NP; ++j)
        if (sel.pressures(j) > 0) sel.NPS = int16_t(j);
    In t[kMaxTemperatures];
    read_stored_line(DefaultGrid.temperatures.view(), kDefaultTemperatures, first_entries(sel.temperatures, sel.NT, t),
                     "NWATER.DAT, default temperature-index line");
    for (int i = 1; i <= sel.NT; ++i)
        if (sel.temperatures(i) > 0) sel.NTS = int16_t(i);

    if (int bad = bad_index(sel.pressures, sel.NPS, sel.NP)) {
        say({"    The default grid of NWATER.DAT names pressure index ", shown(bad), ", outside 1 to ",
             std::to_string(sel.NP), ": choose the grid below."});
        return false;
    }
    if (int bad = bad_index(sel.temperatures, sel.NTS, sel.NT)) {
        say({"    The default grid of NWATER.DAT names temperature index ", shown(bad), ", outside 1 to ",
             std::to_string(sel.NT), ": choose the grid below."});
        return false;
    }
    return true;
}

// A typed selection counts up to its first zero.
int16_t count_to_first_zero(const int16_t* list, int n) {
    for (int i = 0; i < n; ++i)
        if (list[i] == 0) return int16_t(i);
    return int16_t(n);
}

void choose_pressures() {
    for (;;) {
        say({"    INDEX   P bars"});
        for (int j = 1; j <= sel.NP; ++j) {
            sel.pressures(j) = 0;
            show(kIndexRow, {j, PTGrid.P(1, j)});
        }
        say({"      (P = 1 bar means H2O saturation pressure)"});
        say({"    Select desired pressure indexes (end by slash)"});
        say({});
        In p[kMaxPressures];
        read_list(first_entries(sel.pressures, sel.NP, p));
        sel.NPS = count_to_first_zero(sel.pressures.v, sel.NP);
        int bad = bad_index(sel.pressures, sel.NPS, sel.NP);
        if (!bad) return;
        say({"    Pressure index ", shown(bad), " is not between 1 and ", std::to_string(sel.NP), ": choose again."});
    }
}

void choose_temperatures() {
    for (;;) {
        show(kTemperatureHead, {});
        sel.temperatures = {};
        for (int i = 1; i <= 8; ++i)
            show(kIndexRow, {i, PTGrid.t_C(i), i + 8, PTGrid.t_C(i + 8), i + 16, PTGrid.t_C(i + 16)});
        say({"    Select desired temperature indexes (end by slash)"});
        say({});
        In t[kMaxTemperatures];
        read_list(first_entries(sel.temperatures, sel.NT, t));
        sel.NTS = count_to_first_zero(sel.temperatures.v, sel.NT);
        int bad = bad_index(sel.temperatures, sel.NTS, sel.NT);
        if (!bad) return;
        say({"    Temperature index ", shown(bad), " is not between 1 and ", std::to_string(sel.NT),
             ": choose again."});
    }
}

}  // namespace

void select_whole_grid() {
    for (int j = 1; j <= sel.NP; ++j) sel.pressures(j) = int16_t(j);
    for (int i = 1; i <= sel.NT; ++i) sel.temperatures(i) = int16_t(i);
    sel.NPS = sel.NP;
    sel.NTS = sel.NT;
}

void grid_dialogue() {
    for (;;) {
        say({"The following pressures and temperatures have been chosen for the default:"});
        say({});
        if (read_default_selection()) {
            show_selection();
            say({});
            say({"    Do you want to carry calculations on the default P-T grid ?  "});
            if (answer_is('Y')) return;
        }
        choose_pressures();
        choose_temperatures();
        say({"The following pressures and temperatures have been chosen:"});
        show_selection();
        say({"Is this correct ?  "});
        if (!answer_is('N')) return;
    }
}

}  // namespace qelt
