// The database mode: the header, the components and the marker line of
// VORNADEX.DAT, the questions, and the four ways of selecting entries.
#include <string>

#include "console/console.hpp"
#include "console/database/database_mode.hpp"
#include "records/errors.hpp"

namespace qelt {

DatabaseModeState DatabaseMode;

namespace {

DatabaseModeState& db = DatabaseMode;

const Layout kHeader("(4I5)");
const Layout kNameField("(A8)");
const Layout kCountAnswer("(I5)");
const Layout kComponentQuestion("(/,5X,'Enter the number of components in VORNADEX [37]')");
const Layout kSectionNotFound("(/,5X,'Cannot find the H+ or the C123 entry in VORNADEX',/,/)");
const Layout kSkipMessage(
    "(/,/,/,5X,'Data for complexes has been skipped in ','VORNADEX...',/,5X,'Now starting to read data for gases and ',"
    "'minerals.',/,5X,'(Will read only up to ',I3,' minerals and gases)',/)");
const Layout kGasQuestion("(/,5X,'Enter total number of gases in VORNADEX [20]  ',/)");
const Layout kWriteFileQuestion(
    "(/,5X,'Do you want to write a VORNADEX formatted ','output file',/,5X,'with new Log K values ? [N]  ',/,/)");
const Layout kKindQuestion(
    "(/,/,/,5X,'Do you want to work on (1) Gases, (2) Minerals ',/,5X,'or on (3) Complexes (placed after the gases in ',"
    "'VORNADEX) ?',/)");
const Layout kSelectionQuestion(
    "(/,/,/,5X,'Do you want to select ',A8,' by (1) Name, ','(2) Compostion, ',/,5X,'or do you want (3) All of the ',"
    "A8,' ?',/)");
const Layout kNamePrompt("(/,/,/,5X,'Input ',A8,', one per line, blank to end,',/,5X,'no more than 10 names',/)");
const Layout kNameFound("(5X,'Found ',A8,' stochiometry in file VORNADEX !')");
const Layout kNameNotFound("(/,5X,'Cannot find ',A8,' in VORNADEX !')");
const Layout kCompositionPrompt("(/,/,/,5X,'Input the indexes of desired species, ','slash to end')");
const Layout kComponentRow("(5X,3(I2,': ',A8,5X))");
const Layout kQualifies("(5X,A8,' contains given species')");
const Layout kNoneQualifies("(/,5X,'No ',A8,' contains the selected species!',/)");

constexpr int kMaxTypedNames = 10;
constexpr int kMaxSelectedComponents = 8;

const Name kHydrogenIon = Name::of("H+");
const Name kMarker = Name::of("C123 COE");

LineSource& database() { return input_channel(unit_of(kDatabaseFile)); }

Name kind_name() { return Name::of(db.kind == EntryKind::Gases ? "Gases" : "Minerals"); }

[[noreturn]] void section_not_found() {
    show(kSectionNotFound, {});
    throw RunStop{1};
}

// A count asked at the console: blank takes the default, else the first five
// characters are read as an integer.
int16_t ask_count(const Layout& question, int16_t fallback, const char* what) {
    show(question, {});
    Name answer;
    read_console_record(kNameField, {answer});
    if (answer.is_blank()) return fallback;
    int16_t count = 0;
    read_stored_line(answer.view(), kCountAnswer, {count}, what);
    return count;
}

// Reads (A8) lines until one whose first eight characters are name.
void find_line(const Name& name) {
    Name field;
    do {
        if (!read_record(database(), kNameField, {field})) section_not_found();
    } while (!(field == name));
}

void read_header_and_components() {
    int16_t unused = 0;
    require_record(database(), kHeader, {db.component_count, unused, db.gas_count, db.mineral_count},
                   "the header line");
    if (db.component_count == 0)
        db.component_count = ask_count(kComponentQuestion, 37, "the answer to the component question");
    if (db.component_count < 1 || db.component_count > kMaxComponents) {
        say({"The number of components in VORNADEX must be between 1 and 40, not ", std::to_string(db.component_count),
             "."});
        throw RunStop{1};
    }
    db.record_limit = kMaxSelected;
    db.counts_announced = false;
    if (db.gas_count != 0 && db.mineral_count != 0) {
        int sum = db.gas_count + db.mineral_count;
        if (sum > kMaxSelected) {
            say({"The number of minerals + gases in VORNADEX exceed "});
            say({" the max. array size of ", kMaxSelected});
            throw RunStop{1};
        }
        db.record_limit = int16_t(sum);
        db.counts_announced = true;
    }
    find_line(kHydrogenIon);
    db.components(1) = kHydrogenIon;
    for (int c = 2; c <= db.component_count; ++c)
        require_record(database(), kNameField, {db.components(c)}, "component " + std::to_string(c));
}

// Asks for an integer until it lies within 1 to 3.
int16_t ask_choice(const Layout& question, std::initializer_list<Out> values) {
    for (;;) {
        show(question, values);
        int16_t choice = 0;
        read_list({choice});
        if (choice >= 1 && choice <= 3) return choice;
    }
}

// The state of one scan over the entries after the marker line.
struct Scan {
    int entry_number = 0;  // entries read so far
    // Reads the next first line into entry; false at the end of the file or of
    // the range. An entry with a pair count the line cannot hold is reported
    // and passed over.
    bool next(DatabaseEntry& entry, int range) {
        for (;;) {
            if (entry_number >= range) return false;
            EntryStatus status = read_entry_first_line(database(), entry);
            if (status == EntryStatus::EndOfFile) {
                // The header's counts announce the entries: a file that ends
                // before them was cut short.
                if (db.counts_announced)
                    throw RunError(database().name() + " ended at line " + std::to_string(database().line_number()) +
                                   ": its header announces " + std::to_string(db.gas_count) + " gases and " +
                                   std::to_string(db.mineral_count) + " minerals, and entry " +
                                   std::to_string(entry_number + 1) + " is missing");
                return false;
            }
            ++entry_number;
            if (status == EntryStatus::Read) return true;
            say({"    ", std::string(entry.name.view()), " has ", std::to_string(entry.pair_count),
                 " component pairs, more than line 1 holds; it is passed over."});
            if (!skip_entry_rest(database(), entry)) return false;
        }
    }
};

// Passes over the gas entries that stand before the minerals and complexes.
bool pass_over_gases() {
    Scan scan;
    DatabaseEntry entry;
    while (scan.next(entry, db.gas_count))
        if (!skip_entry_rest(database(), entry)) return false;
    return true;
}

// Takes one more entry into the table; false (after saying so) when full.
bool room_for_another() {
    if (db.selected < kMaxSelected) return true;
    say({"    The selection holds at most 400 entries: the first 400 were taken."});
    return false;
}

int scan_range() { return db.kind == EntryKind::Gases ? db.gas_count : db.record_limit; }

// Selection by name; false when a name was not found (nothing is computed).
bool select_by_name() {
    Name kname = kind_name();
    show(kNamePrompt, {kname});
    Name typed[kMaxTypedNames];
    int n = 0;
    while (n < kMaxTypedNames) {
        read_console_record(kNameField, {typed[n]});
        if (typed[n].is_blank()) break;
        ++n;
    }
    int found_mark[kMaxTypedNames] = {};
    db.selected = 0;
    Scan scan;
    while (db.selected < kMaxSelected) {
        DatabaseEntry& slot = db.slots[db.selected];
        if (!scan.next(slot, scan_range())) break;
        int hit = -1;
        for (int i = 0; i < n && hit < 0; ++i)
            if (slot.name == typed[i]) hit = i;
        if (hit < 0) {
            if (!skip_entry_rest(database(), slot)) break;
            continue;
        }
        show(kNameFound, {slot.name});
        if (!read_entry_rest(database(), slot)) break;
        ++db.selected;
        if (db.selected == n) return true;
        found_mark[hit] = scan.entry_number;
    }
    for (int i = 0; i < n; ++i)
        if (found_mark[i] == 0) show(kNameNotFound, {typed[i]});
    return false;
}

// Selection by composition: the entries whose pairs include every selected
// component. False when none qualifies.
bool select_by_composition() {
    show(kCompositionPrompt, {});
    for (int i = 1; i <= 10; ++i)
        show(kComponentRow, {i, db.components(i), i + 10, db.components(i + 10), i + 20, db.components(i + 20)});
    int16_t chosen[kMaxSelectedComponents] = {};
    read_list({chosen[0], chosen[1], chosen[2], chosen[3], chosen[4], chosen[5], chosen[6], chosen[7]});
    int wanted = 0;
    while (wanted < kMaxSelectedComponents && chosen[wanted] != 0) ++wanted;
    db.selected = 0;
    Scan scan;
    DatabaseEntry entry;
    while (scan.next(entry, scan_range())) {
        int matches = 0;
        for (int s = 0; s < wanted; ++s)
            for (int k = 1; k <= entry.pair_count; ++k)
                if (chosen[s] == entry.component(k)) ++matches;
        if (wanted == 0 || matches < wanted || !room_for_another()) {
            if (!skip_entry_rest(database(), entry)) break;
            continue;
        }
        show(kQualifies, {entry.name});
        DatabaseEntry& slot = db.slots[db.selected];
        slot = entry;
        if (!read_entry_rest(database(), slot)) break;
        ++db.selected;
    }
    if (db.selected > 0) return true;
    show(kNoneQualifies, {kind_name()});
    return false;
}

void select_all() {
    db.selected = 0;
    int count = db.gas_count;
    if (db.kind == EntryKind::Minerals) {
        if (!pass_over_gases()) return;
        count = db.mineral_count;
    }
    Scan scan;
    while (room_for_another()) {
        DatabaseEntry& slot = db.slots[db.selected];
        if (!scan.next(slot, count) || !read_entry_rest(database(), slot)) return;
        ++db.selected;
    }
}

void select_complexes() {
    db.selected = 0;
    if (!pass_over_gases()) return;
    while (db.selected < db.record_limit && room_for_another()) {
        DatabaseEntry& slot = db.slots[db.selected];
        EntryStatus status = read_complex_first_line(database(), slot);
        if (status == EntryStatus::EndOfFile || status == EntryStatus::EndOfBlock) return;
        if (status == EntryStatus::BadPairCount) {
            say({"    ", std::string(slot.name.view()), " has a species count of ",
                 std::to_string(slot.species_count), ", more than its line holds; it is passed over."});
            if (!skip_entry_rest(database(), slot)) return;
            continue;
        }
        if (!read_entry_rest(database(), slot)) return;
        ++db.selected;
    }
}

}  // namespace

void reset_database_mode() { DatabaseMode = {}; }

namespace {

// The aqueous activities a reaction typed earlier in the run left in the
// reaction table would enter the Delta G and log(K/Q) columns of entries
// they have nothing to do with: the mode starts from the zeros a run without
// such a reaction finds. Everything else the entries use is set per entry.
void clear_reaction_activities() {
    for (int k = 1; k <= kMaxReactionAqueous; ++k) ReactionSpecies.aq_activity(k) = 0;
}

}  // namespace

void READER() {
    clear_reaction_activities();
    read_header_and_components();
    for (;;) {
        find_line(kMarker);
        show(kSkipMessage, {db.record_limit});
        if (db.gas_count == 0)
            db.gas_count = ask_count(kGasQuestion, 20, "the answer to the gas question");
        if (db.gas_count > db.record_limit) db.gas_count = db.record_limit;
        show(kWriteFileQuestion, {});
        db.write_files = answer_is('Y');
        db.kind = EntryKind(ask_choice(kKindQuestion, {}));
        bool selected = true;
        if (db.kind == EntryKind::Complexes) {
            select_complexes();
        } else {
            Name kname = kind_name();
            switch (ask_choice(kSelectionQuestion, {kname, kname})) {
                case 1:
                    if (!select_by_name()) {
                        database().rewind();
                        continue;
                    }
                    break;
                case 2: selected = select_by_composition(); break;
                default: select_all(); break;
            }
        }
        if (selected) recompute_selection();
        if (!closing_dialogue()) return;
        database().rewind();
    }
}

}  // namespace qelt
