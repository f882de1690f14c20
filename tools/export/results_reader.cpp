#include "tools/export/results_reader.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "formats/result_layouts.hpp"
#include "records/errors.hpp"

namespace qelt::exporter {

namespace {

namespace heading = result_layouts::heading;
namespace data_echo = result_layouts::data_echo;
namespace aqueous = result_layouts::aqueous;
namespace gases = result_layouts::gases;
namespace mineral_echo = result_layouts::mineral_echo;
namespace reaction = result_layouts::reaction;
namespace marks = result_layouts::database_marks;

constexpr int kTitlePieces = 10;  // a title line is ten pieces of 8 characters
constexpr int kMostGasNames = 10;     // gas names a gas table head can hold
constexpr int kMostMineralNames = 8;  // mineral names a mineral table head can hold
constexpr size_t kQuotedColumns = 60;  // of an unrecognised line, in its message

// Where in the results file the reader stands: which rows may come next.
enum class Place {
    Outside,
    IonData,
    AqueousHead,
    AqueousPoint,
    GasData,
    GasTable,
    MineralData,
    Transitions,
    MineralTable,
    Stoichiometry,
    ReactionTable
};

const char* where(Place place) {
    switch (place) {
        case Place::Outside: return "between the tables";
        case Place::IonData: return "in the data of the aqueous species";
        case Place::AqueousHead: return "after the head of an aqueous property table";
        case Place::AqueousPoint: return "in an aqueous property table";
        case Place::GasData: return "in the data of the gases";
        case Place::GasTable: return "in a gas free-energy table";
        case Place::MineralData:
        case Place::Transitions: return "in the data of a mineral";
        case Place::MineralTable: return "in a mineral free-energy table";
        case Place::Stoichiometry: return "in a reaction stoichiometry";
        case Place::ReactionTable: return "in a reaction table";
    }
    return "";
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

class ResultsReader {
public:
    explicit ResultsReader(const TextFile& file) : file_(file) {}

    ResultTables read() {
        while (i_ < file_.size()) {
            if (file_.blank(i_)) {
                ++i_;
                continue;
            }
            if (mark() || head() || row()) continue;
            explain_number_error();
            std::string text = file_.lines[i_];
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.size() > kQuotedColumns) text = text.substr(0, kQuotedColumns) + "...";
            fail(i_, std::string("qelt writes no such line ") + where(place_) + ": \"" + text + "\"");
        }
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(size_t line, const std::string& what) const {
        throw RunError(file_.name + " line " + std::to_string(line_number(line)) + ": " + what);
    }

    std::optional<Record> at(size_t line, const Layout& layout, int values, Texts texts = Texts::NotBlank) const {
        return match_record(file_, line, layout, values, texts);
    }

    // The record, which must follow the one just read.
    Record next(const Layout& layout, int values, const char* what) {
        std::optional<Record> r = at(i_, layout, values);
        if (!r) fail(i_, std::string(what) + " is missing");
        i_ = r->end;
        return *r;
    }

    // A head with a variable number of names: the most that stand on the line.
    std::optional<Record> names_at(const Layout& layout, int most) const {
        for (int n = most; n >= 1; --n)
            if (std::optional<Record> r = at(i_, layout, n)) return r;
        return std::nullopt;
    }

    void start_reaction(size_t line, bool database_entry, std::string title_1, std::string title_2) {
        Reaction r;
        r.number = 1;
        for (const Reaction& earlier : out_.reactions) r.number = std::max(r.number, earlier.number + 1);
        r.line = size_t(line_number(line));
        r.database_entry = database_entry;
        r.title_1 = std::move(title_1);
        r.title_2 = std::move(title_2);
        out_.reactions.push_back(std::move(r));
        enter(out_.reactions.back().number);
    }

    void enter(int reaction) {
        reaction_ = reaction;
        aqueous_tables_ = mineral_tables_ = reaction_tables_ = 0;
        place_ = Place::Outside;
    }

    Reaction& current() {
        for (Reaction& r : out_.reactions)
            if (r.number == reaction_) return r;
        // Tables before the first mark: reaction 0.
        out_.reactions.insert(out_.reactions.begin(), Reaction{});
        return out_.reactions.front();
    }

    // The heading of a reaction, or a mark before a database entry.
    bool mark() {
        std::optional<Record> one = at(i_, heading::kHeadingMark, 1);
        if (one && one->fields[0].text == "1") {
            std::optional<Record> t1 = at(i_ + 1, heading::kHeadingTitle, kTitlePieces, Texts::MayBeBlank);
            std::optional<Record> t2 = at(i_ + 2, heading::kHeadingTitle, kTitlePieces, Texts::MayBeBlank);
            if (t1 && t2 && at(i_ + 3, heading::kHeadingRule, 0)) {
                start_reaction(i_, false, title_text(*t1), title_text(*t2));
                i_ += 4;
                return true;
            }
        }
        if (std::optional<Record> r = at(i_, marks::kMineralHeading, 0)) {
            start_reaction(i_, true, "", "");
            i_ = r->end;
            return true;
        }
        std::optional<Record> page = at(i_, marks::kPageMark, 1);
        if (page && page->fields[0].text == "1") {
            start_reaction(i_, true, "", "");
            i_ = page->end;
            return true;
        }
        return false;
    }

    // A title line: its ten pieces side by side.
    static std::string title_text(const Record& r) {
        std::string text;
        for (const FieldText& piece : r.fields) text += piece.columns;
        return trimmed(text);
    }

    // The heads of the tables and the lines that stand alone.
    bool head() {
        if (std::optional<Record> r = at(i_, data_echo::kIonHead, 0)) {
            i_ = r->end;
            next(data_echo::kIonRule, 0, "the rule under the head of the aqueous species data");
            // After a reaction table only the database mode writes species
            // data without a mark: the properties of all its components.
            if (current_has_reaction_table()) enter(0);
            place_ = Place::IonData;
            return true;
        }
        if (std::optional<Record> r = at(i_, aqueous::kHead, 0)) {
            i_ = r->end;
            next(aqueous::kUnits, 0, "the units line of the aqueous property table");
            ++aqueous_tables_;
            place_ = Place::AqueousHead;
            return true;
        }
        if (place_ == Place::AqueousHead || place_ == Place::AqueousPoint) {
            if (std::optional<Record> r = at(i_, aqueous::kGridPoint, 2)) {
                point_t_ = value_of(r->fields[0]);
                point_P_ = value_of(r->fields[1]);
                i_ = r->end;
                place_ = Place::AqueousPoint;
                return true;
            }
        }
        if (std::optional<Record> r = at(i_, data_echo::kGasHead, 0)) {
            i_ = r->end;
            next(data_echo::kGasRule, 0, "the rule under the head of the gas data");
            place_ = Place::GasData;
            return true;
        }
        if (std::optional<Record> r = at(i_, gases::kTitle, 0)) {
            i_ = r->end;
            next(gases::kHeadTitle, 0, "the title of the gas free-energy table");
            next(gases::kHeadRule, 0, "the rule of the gas free-energy table");
            std::optional<Record> names = names_at(gases::kHeadNames, kMostGasNames);
            if (!names) fail(i_, "the gas names of the gas free-energy table are missing");
            gas_names_.clear();
            for (const FieldText& f : names->fields) gas_names_.push_back(f.text);
            i_ = names->end;
            place_ = Place::GasTable;
            return true;
        }
        if (std::optional<Record> r = at(i_, mineral_echo::kTransitionHead, 0)) {
            if (place_ != Place::MineralData) fail(i_, "a transition head stands after no mineral data line");
            i_ = r->end;
            place_ = Place::Transitions;
            return true;
        }
        if (std::optional<Record> r = at(i_, result_layouts::mineral_model::kCrossingWarning, 2)) {
            i_ = r->end;
            place_ = Place::Outside;
            return true;
        }
        if (std::optional<Record> r = at(i_, result_layouts::mineral_entry::kCorrection, 0)) {
            i_ = r->end;
            place_ = Place::Outside;
            return true;
        }
        if (std::optional<Record> r = names_at(reaction::kMineralHead, kMostMineralNames)) {
            mineral_names_.clear();
            for (const FieldText& f : r->fields) mineral_names_.push_back(f.text);
            ++mineral_tables_;
            i_ = r->end;
            place_ = Place::MineralTable;
            return true;
        }
        if (std::optional<Record> r = at(i_, reaction::kStoichiometryHead, 0)) {
            i_ = r->end;
            place_ = Place::Stoichiometry;
            return true;
        }
        if (std::optional<Record> r = at(i_, reaction::kReactionHead, 0)) {
            i_ = r->end;
            ++reaction_tables_;
            current().has_reaction_table = true;
            place_ = Place::ReactionTable;
            return true;
        }
        return false;
    }

    bool current_has_reaction_table() {
        for (const Reaction& r : out_.reactions)
            if (r.number == reaction_) return r.has_reaction_table;
        return false;
    }

    // The records that may stand at a line of the table the reader stands in,
    // the likelier first; a mineral data line may follow any table.
    struct RowKind {
        const Layout* layout;
        int values;
    };
    std::vector<RowKind> row_kinds() const {
        std::vector<RowKind> kinds;
        const int gases = int(gas_names_.size()), minerals = int(mineral_names_.size());
        switch (place_) {
            case Place::IonData: kinds = {{&data_echo::kWaterLine, 1}, {&data_echo::kIonLines, 12}}; break;
            case Place::AqueousPoint: kinds = {{&aqueous::kWater, 1}, {&aqueous::kSpecies, 6}}; break;
            case Place::GasData: kinds = {{&data_echo::kGasLine, 7}}; break;
            case Place::GasTable: kinds = {{&gases::kRow, 1 + gases}}; break;
            case Place::Transitions: kinds = {{&mineral_echo::kTransitionLine, 11}}; break;
            case Place::MineralTable: kinds = {{&reaction::kMineralRow, 2 + minerals}}; break;
            case Place::Stoichiometry: kinds = {{&reaction::kWaterLine, 2}, {&reaction::kSpeciesLine, 3}}; break;
            case Place::ReactionTable:
                kinds = {{&reaction::kReactionRow, 6}, {&reaction::kReactionRowNoActivity, 5}};
                break;
            default: break;
        }
        kinds.push_back({&mineral_echo::kDataLine, 5});
        return kinds;
    }

    bool row() {
        for (const RowKind& kind : row_kinds()) {
            std::optional<Record> r = at(i_, *kind.layout, kind.values);
            if (!r || !take_row(*kind.layout, *r)) continue;
            i_ = r->end;
            return true;
        }
        return false;
    }

    // Keeps what a row holds; false when it is not that row after all.
    bool take_row(const Layout& layout, const Record& r) {
        if (&layout == &aqueous::kSpecies || &layout == &aqueous::kWater) {
            add_species(r, &layout == &aqueous::kWater);
        } else if (&layout == &gases::kRow) {
            for (size_t k = 0; k < gas_names_.size(); ++k)
                out_.gas_rows.push_back({reaction_, gas_names_[k], value_of(r.fields[0]), value_of(r.fields[1 + k]),
                                         size_t(line_number(r.first))});
        } else if (&layout == &reaction::kMineralRow) {
            for (size_t k = 0; k < mineral_names_.size(); ++k)
                out_.mineral_rows.push_back({reaction_, mineral_tables_, mineral_names_[k], value_of(r.fields[0]),
                                             value_of(r.fields[1]), value_of(r.fields[2 + k]),
                                             size_t(line_number(r.first))});
        } else if (&layout == &reaction::kWaterLine) {
            stoichiometry_name("H2O");
        } else if (&layout == &reaction::kSpeciesLine) {
            stoichiometry_name(r.fields[1].text);
        } else if (&layout == &reaction::kReactionRow) {
            add_reaction_row(r, true);
        } else if (&layout == &reaction::kReactionRowNoActivity) {
            // The text that stands for the missing columns is words, not a
            // number the row layout failed to read.
            if (!std::isalpha(static_cast<unsigned char>(r.fields[4].text[0]))) return false;
            add_reaction_row(r, false);
        } else if (&layout == &mineral_echo::kDataLine) {
            place_ = Place::MineralData;
        }
        return true;
    }

    // For a line that is no record: the error of a number field that does not
    // read, when one of the rows that may stand there has its shape.
    void explain_number_error() const {
        for (const RowKind& kind : row_kinds())
            match_record(file_, i_, *kind.layout, kind.values, Texts::NotBlank, Numbers::MustRead);
    }

    void add_species(const Record& r, bool water) {
        SpeciesRow s;
        s.reaction = reaction_;
        s.pressure = aqueous_tables_;
        s.water = water;
        s.species = water ? "H2O" : r.fields[0].text;
        s.t = point_t_;
        s.P = point_P_;
        s.G = value_of(r.fields[water ? 0 : 1]);
        if (!water) {
            s.H = value_of(r.fields[2]);
            s.S = value_of(r.fields[3]);
            s.Cp = value_of(r.fields[4]);
            s.V = value_of(r.fields[5]);
        }
        s.line = size_t(line_number(r.first));
        out_.species_rows.push_back(std::move(s));
    }

    // The entry of a database reaction is its last species: the gas or the
    // mineral with coefficient -1.
    void stoichiometry_name(const std::string& name) {
        Reaction& r = current();
        if (r.database_entry) r.entry_name = name;
    }

    void add_reaction_row(const Record& r, bool with_activities) {
        ReactionRow row;
        row.reaction = reaction_;
        row.pressure = reaction_tables_;
        row.t = value_of(r.fields[0]);
        row.P = value_of(r.fields[1]);
        row.delta_G0 = value_of(r.fields[2]);
        row.log_K = value_of(r.fields[3]);
        if (with_activities) {
            row.delta_G = value_of(r.fields[4]);
            row.log_K_over_Q = value_of(r.fields[5]);
        }
        row.line = size_t(line_number(r.first));
        out_.reaction_rows.push_back(std::move(row));
    }

    const TextFile& file_;
    ResultTables out_;
    size_t i_ = 0;
    Place place_ = Place::Outside;
    int reaction_ = 0;
    int aqueous_tables_ = 0, mineral_tables_ = 0, reaction_tables_ = 0;
    Value point_t_, point_P_;
    std::vector<std::string> gas_names_, mineral_names_;
};

}  // namespace

std::string explicit_notation(const std::string& text, int decimals) {
    // The exponent: E or D, or a bare sign after the digits.
    size_t e = text.find_first_of("EeDd");
    if (e == std::string::npos) e = text.find_first_of("+-", 1);
    std::string mantissa = text.substr(0, e);
    std::string exponent = e == std::string::npos ? std::string() : text.substr(e);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent = "E" + exponent;
    if (!exponent.empty() && (exponent[0] == 'D' || exponent[0] == 'd' || exponent[0] == 'e')) exponent[0] = 'E';
    if (mantissa.find('.') == std::string::npos && decimals > 0) {
        std::string sign;
        if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
            sign = mantissa.substr(0, 1);
            mantissa.erase(0, 1);
        }
        std::string digits;
        for (char c : mantissa)
            if (c != ' ') digits.push_back(c);
        while (digits.size() < size_t(decimals) + 1) digits.insert(digits.begin(), '0');
        mantissa = sign + digits.substr(0, digits.size() - size_t(decimals)) + "." +
                   digits.substr(digits.size() - size_t(decimals));
    }
    return mantissa + exponent;
}

Value value_of(const FieldText& field) {
    Value v;
    v.known = !field.overflow;
    v.number = field.number;
    v.decimals = field.decimals;
    v.text = field.code == 'A' || field.overflow ? field.text : explicit_notation(field.text, field.decimals);
    return v;
}

std::string Reaction::title() const {
    if (database_entry) return "Database entry " + entry_name;
    if (title_2.empty()) return title_1;
    if (title_1.empty()) return title_2;
    return title_1 + " / " + title_2;
}

const Reaction* ResultTables::find(int number) const {
    for (const Reaction& r : reactions)
        if (r.number == number) return &r;
    return nullptr;
}

ResultTables read_results_file(const TextFile& file) { return ResultsReader(file).read(); }

}  // namespace qelt::exporter
