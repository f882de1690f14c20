#include "formats/phreeqc_database.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "formats/exact_decimal.hpp"

namespace qelt::formats::phreeqc {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !is_blank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The number a word holds (PHREEQC's numbers: 12, -0.5, .7042, 2.6251e+1).
std::optional<double> number(std::string_view w) { return exact_decimal(w); }

std::string quoted(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

std::string number_text(double v) { return v == 0 ? "0" : shortest_text(v); }

// A reaction's coefficient, in digits and a point only: the reader takes the
// digits in front of a species as its coefficient, so "1e+20 H2O" would read
// as 1 of "e+20" followed by H2O. The shortest such text that reads back as v.
std::string coefficient_text(double v) {
    char buffer[400];  // enough for every finite double in fixed notation
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    (void)ec;
    return std::string(buffer, end);
}

// The keywords of PHREEQC's input, data blocks and simulation blocks alike:
// any of them ends the block before it.
constexpr std::string_view kKeywords[] = {
    "CALCULATE_VALUES", "COPY", "DATABASE", "DELETE", "DUMP", "END", "EQUILIBRIUM_PHASES",
    "EQUILIBRIUM_PHASES_MODIFY", "EQUILIBRIUM_PHASES_RAW", "EXCHANGE", "EXCHANGE_MASTER_SPECIES",
    "EXCHANGE_MODIFY", "EXCHANGE_RAW", "EXCHANGE_SPECIES", "GAS_BINARY_PARAMETERS", "GAS_PHASE",
    "GAS_PHASE_MODIFY", "GAS_PHASE_RAW", "INCLUDE$", "INCREMENTAL_REACTIONS", "INVERSE_MODELING",
    "ISOTOPE_ALPHAS", "ISOTOPE_RATIOS", "ISOTOPES", "KINETICS", "KINETICS_MODIFY", "KINETICS_RAW", "KNOBS",
    "LLNL_AQUEOUS_MODEL_PARAMETERS", "MEAN_GAMMAS", "MIX", "MIX_RAW", "NAMED_EXPRESSIONS", "PHASES", "PITZER",
    "PRINT", "RATES", "REACTION", "REACTION_MODIFY", "REACTION_PRESSURE", "REACTION_PRESSURE_RAW",
    "REACTION_RAW", "REACTION_TEMPERATURE", "REACTION_TEMPERATURE_RAW", "RUN_CELLS", "SAVE",
    "SELECTED_OUTPUT", "SIT", "SOLID_SOLUTIONS", "SOLID_SOLUTIONS_MODIFY", "SOLID_SOLUTIONS_RAW", "SOLUTION",
    "SOLUTION_MASTER_SPECIES", "SOLUTION_MODIFY", "SOLUTION_RAW", "SOLUTION_SPECIES", "SOLUTION_SPREAD",
    "SURFACE", "SURFACE_MASTER_SPECIES", "SURFACE_MODIFY", "SURFACE_RAW", "SURFACE_SPECIES", "TITLE",
    "TRANSPORT", "USE", "USER_GRAPH", "USER_PRINT", "USER_PUNCH",
};

bool is_keyword(std::string_view word) {
    const std::string u = upper(word);
    return std::find(std::begin(kKeywords), std::end(kKeywords), u) != std::end(kKeywords);
}

// What an option's values look like.
enum class Shape {
    None,        // no values
    Numbers,     // min..max numbers, then a unit where units is set
    Formula,     // one word
    NameNumber,  // a name and an optional number
};

enum class Units { None, Energy, Volume };

struct OptionSpec {
    OptionKind kind;
    std::string_view spelling;
    std::vector<std::string_view> names;  // lower case, without the '-'
    Shape shape;
    int min_values, max_values;
    Units units;
    bool species, phases;  // the blocks it belongs to
};

const std::vector<OptionSpec>& option_specs() {
    static const std::vector<OptionSpec> specs = {
        {OptionKind::LogK, "log_k", {"log_k", "logk"}, Shape::Numbers, 1, 1, Units::None, true, true},
        {OptionKind::DeltaH, "-delta_h", {"delta_h", "deltah"}, Shape::Numbers, 1, 1, Units::Energy, true, true},
        {OptionKind::Analytic,
         "-analytical_expression",
         {"analytical_expression", "analytic", "analytical", "a_e", "ae"},
         Shape::Numbers, 1, 6, Units::None, true, true},
        {OptionKind::Gamma, "-gamma", {"gamma"}, Shape::Numbers, 2, 2, Units::None, true, false},
        {OptionKind::LlnlGamma, "-llnl_gamma", {"llnl_gamma"}, Shape::Numbers, 1, 1, Units::None, true, false},
        {OptionKind::Co2LlnlGamma, "-co2_llnl_gamma", {"co2_llnl_gamma"}, Shape::None, 0, 0, Units::None, true,
         false},
        {OptionKind::NoCheck, "-no_check", {"no_check", "nocheck"}, Shape::None, 0, 0, Units::None, true, true},
        {OptionKind::Check, "-check", {"check"}, Shape::None, 0, 0, Units::None, true, true},
        {OptionKind::MoleBalance,
         "-mole_balance",
         {"mole_balance", "mass_balance", "mb"},
         Shape::Formula, 1, 1, Units::None, true, false},
        {OptionKind::AddLogK, "-add_logk", {"add_logk", "add_log_k"}, Shape::NameNumber, 1, 2, Units::None, true,
         true},
        {OptionKind::AddConstant, "-add_constant", {"add_constant"}, Shape::Numbers, 1, 1, Units::None, true, true},
        {OptionKind::Vm, "-Vm", {"vm"}, Shape::Numbers, 1, 10, Units::Volume, true, true},
        {OptionKind::Dw, "-dw", {"dw"}, Shape::Numbers, 1, 7, Units::None, true, false},
        {OptionKind::Viscosity, "-viscosity", {"viscosity"}, Shape::Numbers, 1, 7, Units::None, true, false},
        {OptionKind::ErmDdl, "-erm_ddl", {"erm_ddl"}, Shape::Numbers, 1, 1, Units::None, true, false},
        {OptionKind::ActivityWater, "-activity_water", {"activity_water"}, Shape::None, 0, 0, Units::None, true,
         false},
        {OptionKind::Tc, "-T_c", {"t_c"}, Shape::Numbers, 1, 1, Units::None, false, true},
        {OptionKind::Pc, "-P_c", {"p_c"}, Shape::Numbers, 1, 1, Units::None, false, true},
        {OptionKind::Omega, "-Omega", {"omega"}, Shape::Numbers, 1, 1, Units::None, false, true},
    };
    return specs;
}

const OptionSpec* spec_named(std::string_view name, BlockKind block) {
    const std::string n = lower(name);
    for (const OptionSpec& s : option_specs()) {
        if (block == BlockKind::Species ? !s.species : !s.phases) continue;
        for (std::string_view alias : s.names)
            if (alias == n) return &s;
    }
    return nullptr;
}

const OptionSpec& spec_of(OptionKind kind) {
    for (const OptionSpec& s : option_specs())
        if (s.kind == kind) return s;
    return option_specs().front();
}

// kJ per unit of -delta_h; nothing for a unit PHREEQC does not know.
std::optional<double> energy_unit_kj(std::string_view unit) {
    std::string u = lower(unit);
    if (u.size() > 4 && u.compare(u.size() - 4, 4, "/mol") == 0) u.resize(u.size() - 4);
    if (u == "kj" || u == "kilojoules") return 1.0;
    if (u == "kcal" || u == "kilocalories") return 4.184;
    if (u == "cal" || u == "calories") return 0.004184;
    if (u == "j" || u == "joules") return 0.001;
    return std::nullopt;
}

bool volume_unit(std::string_view unit) {
    const std::string u = lower(unit);
    return u == "cm3/mol" || u == "dm3/mol" || u == "m3/mol" || u == "cm3" || u == "dm3" || u == "m3";
}

std::string_view block_name(BlockKind kind) {
    return kind == BlockKind::Species ? "SOLUTION_SPECIES" : "PHASES";
}

// The option of one ';'-separated part of a line, or a message.
struct OptionRead {
    std::optional<Option> option;
    std::string error;
};

OptionRead read_option(std::string_view part, BlockKind block) {
    std::vector<std::string_view> w = words(part);
    std::string_view name = w[0];
    const bool dashed = name.front() == '-';
    if (dashed) name.remove_prefix(1);
    const OptionSpec* spec = spec_named(name, block);
    if (!spec)
        return {std::nullopt, (dashed ? "unknown option " : "unknown option or entry ") + std::string(w[0]) +
                                  " in " + std::string(block_name(block))};
    Option o;
    o.kind = spec->kind;
    const std::string shown = std::string(spec->spelling);
    std::vector<std::string_view> values(w.begin() + 1, w.end());
    switch (spec->shape) {
        case Shape::None:
            if (!values.empty()) return {std::nullopt, shown + " takes no values: \"" + std::string(values[0]) + "\""};
            break;
        case Shape::Formula:
            if (values.size() != 1) return {std::nullopt, shown + " takes one formula"};
            o.text = std::string(values[0]);
            break;
        case Shape::NameNumber: {
            if (values.empty() || values.size() > 2) return {std::nullopt, shown + " takes a name and a number"};
            o.text = std::string(values[0]);
            if (values.size() == 2) {
                std::optional<double> v = number(values[1]);
                if (!v) return {std::nullopt, shown + ": \"" + std::string(values[1]) + "\" is not a number"};
                o.values.push_back(*v);
            }
            break;
        }
        case Shape::Numbers: {
            size_t i = 0;
            for (; i < values.size(); ++i) {
                std::optional<double> v = number(values[i]);
                if (!v) break;
                o.values.push_back(*v);
            }
            if (i < values.size() && spec->units != Units::None && i + 1 == values.size()) {
                const bool known = spec->units == Units::Energy ? energy_unit_kj(values[i]).has_value()
                                                                  : volume_unit(values[i]);
                if (!known) return {std::nullopt, shown + ": unknown unit \"" + std::string(values[i]) + "\""};
                o.text = std::string(values[i++]);
            }
            if (i < values.size())
                return {std::nullopt, shown + ": \"" + std::string(values[i]) + "\" is not a number"};
            const int n = int(o.values.size());
            if (n < spec->min_values || n > spec->max_values) {
                std::string want = spec->min_values == spec->max_values
                                       ? std::to_string(spec->min_values)
                                       : std::to_string(spec->min_values) + " to " + std::to_string(spec->max_values);
                return {std::nullopt, shown + " takes " + want + (spec->max_values == 1 ? " number" : " numbers") +
                                          ", not " + std::to_string(n)};
            }
            break;
        }
    }
    return {std::move(o), {}};
}

bool starts_species(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '(' || c == '['; }

// The reaction of a line's code ("2 H2O = O2 + 4 H+ + 4 e-"), or a message.
struct ReactionRead {
    Reaction reaction;
    std::string error;
};

ReactionRead read_reaction(std::string_view code) {
    // '=' is a word of its own even where it touches its neighbours.
    std::string spaced;
    for (char c : code) {
        if (c == '=') spaced += " = ";
        else spaced += c;
    }
    ReactionRead r;
    std::vector<Term>* side = &r.reaction.left;
    bool expect_term = true;
    std::optional<double> pending;  // a coefficient waiting for its species
    int equals = 0;
    auto fail = [&](std::string why) {
        r.error = "reaction \"" + std::string(trim(code)) + "\": " + why;
        return r;
    };
    for (std::string_view w : words(spaced)) {
        if (w == "=") {
            if (++equals > 1) return fail("two '='");
            if (expect_term) return fail(pending ? "a coefficient without its species" : "a side without terms");
            side = &r.reaction.right;
            expect_term = true;
            continue;
        }
        if (w == "+") {
            if (expect_term) return fail("a '+' without a term before it");
            expect_term = true;
            continue;
        }
        if (!expect_term) return fail(quoted(w) + " follows a term without a '+'");
        // A coefficient alone or in front of its species: "2 H2O", "0.01e-".
        size_t k = 0;
        while (k < w.size() && (std::isdigit(static_cast<unsigned char>(w[k])) || w[k] == '.')) ++k;
        if (k > 0) {
            if (pending) return fail("two coefficients in a row");
            std::optional<double> v = number(w.substr(0, k));
            if (!v) return fail(quoted(w.substr(0, k)) + " is not a coefficient");
            if (*v <= 0) return fail("a coefficient of " + std::string(w.substr(0, k)));
            pending = *v;
            w.remove_prefix(k);
            if (w.empty()) continue;
        }
        if (!starts_species(w.front())) return fail(quoted(w) + " is not a species");
        side->push_back({pending.value_or(1.0), std::string(w)});
        pending.reset();
        expect_term = false;
    }
    if (equals == 0) return fail("no '='");
    if (expect_term) return fail(pending ? "a coefficient without its species" : "a side without terms");
    return r;
}

// The lines of a text, each with its number (the CRs before the LF dropped:
// a line kept as read must not end in one, or the LF written after it would
// read back as the same line without it).
struct TextLine {
    std::string text;
    int number;
};

std::vector<TextLine> split_lines(std::string_view text) {
    std::vector<TextLine> lines;
    int n = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find('\n', i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(i, end - i);
        while (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back({std::string(l), ++n});
        i = end + 1;
    }
    return lines;
}

struct Splitting {
    std::string code, comment;
};

// Code and comment of a line ("-log_k 1; -delta_h 2 # from ..."): the
// comment from its '#' to the end, trailing blanks dropped.
Splitting split_comment(std::string_view line) {
    size_t hash = line.find('#');
    if (hash == std::string_view::npos) return {std::string(line), {}};
    std::string_view comment = line.substr(hash);
    while (!comment.empty() && is_blank(comment.back())) comment.remove_suffix(1);
    return {std::string(line.substr(0, hash)), std::string(comment)};
}

std::vector<std::string_view> split_parts(std::string_view code) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (true) {
        size_t semi = code.find(';', i);
        std::string_view p = trim(code.substr(i, semi == std::string_view::npos ? std::string_view::npos : semi - i));
        if (!p.empty()) parts.push_back(p);
        if (semi == std::string_view::npos) break;
        i = semi + 1;
    }
    return parts;
}

class Reader {
public:
    Reader(std::string_view file) : file_(file) {}

    ReadResult read(std::string_view text) {
        std::vector<TextLine> lines = split_lines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextLine& l = lines[i];
            std::vector<std::string_view> w = words(l.text);
            if (!w.empty() && w[0].front() != '#' && is_keyword(w[0])) {
                open_block(l, w[0]);
                continue;
            }
            if (db_.blocks.empty()) {
                if (!trim(l.text).empty() && trim(l.text).front() != '#')
                    error(l.number, quoted(trim(l.text)) + " before the first keyword");
                else db_.header.push_back({l.text});
                continue;
            }
            Block& b = db_.blocks.back();
            if (b.kind == BlockKind::Raw) {
                b.raw.push_back(l.text);
                continue;
            }
            // A line that ends in '\' goes on in the next.
            TextLine joined = l;
            while (!joined.text.empty() && joined.text.back() == '\\' && i + 1 < lines.size()) {
                joined.text.pop_back();
                joined.text += " " + lines[++i].text;
            }
            if (b.kind == BlockKind::MasterSpecies) master_line(b, joined);
            else entry_line(b, joined);
        }
        return {std::move(db_), std::move(errors_)};
    }

private:
    void error(int line, const std::string& message) {
        errors_.push_back(std::string(file_) + " line " + std::to_string(line) + ": " + message);
    }

    void open_block(const TextLine& l, std::string_view keyword) {
        Block b;
        b.keyword = upper(keyword);
        b.kind = block_kind(b.keyword);
        std::string_view rest = l.text;
        rest.remove_prefix(size_t(keyword.data() + keyword.size() - l.text.data()));
        b.keyword_rest = std::string(rest);
        b.line = l.number;
        skipping_ = false;
        const std::string code(trim(split_comment(rest).code));
        if (b.kind != BlockKind::Raw && !code.empty()) error(l.number, quoted(code) + " after " + b.keyword);
        db_.blocks.push_back(std::move(b));
    }

    static bool is_comment_line(const std::string& text) {
        std::string_view t = trim(text);
        return t.empty() || t.front() == '#';
    }

    void master_line(Block& b, const TextLine& l) {
        if (is_comment_line(l.text)) {
            if (b.masters.empty()) b.preamble.push_back({l.text});
            else b.masters.push_back(CommentLine{l.text});
            return;
        }
        Splitting s = split_comment(l.text);
        std::vector<std::string_view> w = words(s.code);
        if (w.size() < 4 || w.size() > 5) {
            error(l.number, "a master species row has 4 or 5 fields (element, species, alkalinity, gram formula "
                            "weight or formula, element gram formula weight), not " +
                                std::to_string(w.size()));
            return;
        }
        MasterSpecies m;
        m.element = std::string(w[0]);
        m.species = std::string(w[1]);
        std::optional<double> alk = number(w[2]);
        if (!alk) {
            error(l.number, "the alkalinity of " + m.element + " \"" + std::string(w[2]) + "\" is not a number");
            return;
        }
        m.alkalinity = *alk;
        m.gfw_formula = std::string(w[3]);
        if (w.size() == 5) {
            m.element_gfw = number(w[4]);
            if (!m.element_gfw) {
                error(l.number, "the gram formula weight of " + m.element + " \"" + std::string(w[4]) +
                                    "\" is not a number");
                return;
            }
        }
        m.comment = s.comment;
        m.line = l.number;
        b.masters.push_back(std::move(m));
    }

    void entry_line(Block& b, const TextLine& l) {
        if (is_comment_line(l.text)) {
            if (b.entries.empty()) b.preamble.push_back({l.text});
            else b.entries.back().lines.push_back(CommentLine{l.text});
            return;
        }
        Splitting s = split_comment(l.text);
        std::vector<std::string_view> parts = split_parts(s.code);
        if (parts.empty()) {  // nothing but ';'
            if (b.entries.empty()) b.preamble.push_back({l.text});
            else b.entries.back().lines.push_back(CommentLine{l.text});
            return;
        }
        for (size_t p = 0; p < parts.size(); ++p) {
            const bool last = p + 1 == parts.size();
            part(b, parts[p], last ? s.comment : std::string(), l.number);
        }
    }

    void part(Block& b, std::string_view text, const std::string& comment, int line) {
        const bool reaction = text.find('=') != std::string_view::npos;
        if (reaction) {
            ReactionRead r = read_reaction(text);
            if (!r.error.empty()) {
                error(line, r.error);
                if (b.kind == BlockKind::Species) skipping_ = true;  // its options have no entry
                return;
            }
            if (b.kind == BlockKind::Species) {
                Entry e;
                e.reaction = std::move(r.reaction);
                e.reaction_comment = comment;
                e.line = line;
                b.entries.push_back(std::move(e));
                skipping_ = false;
                return;
            }
            if (b.entries.empty() || skipping_) {
                if (!skipping_) error(line, "a reaction without a phase's name before it");
                return;
            }
            Entry& e = b.entries.back();
            if (!e.reaction.left.empty()) {
                error(line, "a second reaction for phase " + e.name);
                return;
            }
            e.reaction = std::move(r.reaction);
            e.reaction_comment = comment;
            return;
        }
        const std::string_view first = words(text)[0];
        const bool option = first.front() == '-' || spec_named(first, b.kind) != nullptr;
        if (!option && b.kind == BlockKind::Phases) {
            // Only after a ';' can a keyword stand here ("Calcite; END"), and
            // PHREEQC reads it as the keyword.
            if (is_keyword(first)) {
                error(line, quoted(first) + " is a keyword, not the name of a phase");
                skipping_ = true;
                return;
            }
            Entry e;
            e.name = std::string(first);
            std::string_view rest = text;
            rest.remove_prefix(first.size());
            e.name_rest = std::string(trim(rest));
            e.name_comment = comment;
            e.line = line;
            b.entries.push_back(std::move(e));
            skipping_ = false;
            return;
        }
        if (skipping_) return;
        if (b.entries.empty()) {
            error(line, quoted(text) + " before the first entry of " + b.keyword);
            return;
        }
        OptionRead o = read_option(text, b.kind);
        if (!o.option) {
            error(line, o.error);
            return;
        }
        o.option->comment = comment;
        b.entries.back().lines.push_back(std::move(*o.option));
    }

    std::string_view file_;
    Database db_;
    std::vector<std::string> errors_;
    bool skipping_ = false;  // after an entry whose head could not be read
};

// Appends " " and the word (built up in place: GCC 12 warns of a false
// overlap in " " + std::string).
void append_word(std::string& out, std::string_view word) {
    out += ' ';
    out += word;
}

void write_term_list(std::string& out, const std::vector<Term>& terms, bool starts_line) {
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) out += " + ";
        // A line that starts with a keyword opens a block: "1 USe", not "USe".
        if (terms[i].coefficient != 1 || (i == 0 && starts_line && is_keyword(terms[i].species))) {
            out += coefficient_text(terms[i].coefficient);
            out += ' ';
        }
        out += terms[i].species;
    }
}

// Ends a line of entries. A line that ends in '\\' goes on in the next, so
// one that would (a name or comment read from before a ';' or a blank) gets
// a blank after it, which the reader drops again.
void end_line(std::string& out) {
    if (!out.empty() && out.back() == '\\') out += ' ';
    out += '\n';
}

void write_option(std::string& out, const Option& o) {
    out += '\t';
    out += option_spelling(o.kind);
    const bool text_first = o.kind == OptionKind::AddLogK || o.kind == OptionKind::MoleBalance;
    if (text_first) append_word(out, o.text);
    for (double v : o.values) append_word(out, number_text(v));
    if (!o.text.empty() && !text_first) append_word(out, o.text);
    if (!o.comment.empty()) append_word(out, o.comment);
    end_line(out);
}

void write_line(std::string& out, std::string_view text) {
    out += text;
    out += '\n';
}

void write_entry_lines(std::string& out, const Entry& e) {
    for (const EntryLine& l : e.lines) {
        if (const Option* o = std::get_if<Option>(&l)) write_option(out, *o);
        else write_line(out, std::get<CommentLine>(l).text);
    }
}

void pad(std::string& out, std::string_view field, size_t width) {
    out += field;
    out.append(field.size() < width ? width - field.size() : 1, ' ');
}

void write_master(std::string& out, const MasterSpecies& m) {
    pad(out, m.element, 12);
    pad(out, m.species, 8);
    pad(out, number_text(m.alkalinity), 4);
    if (m.element_gfw) {
        pad(out, m.gfw_formula, 16);
        out += number_text(*m.element_gfw);
    } else {
        out += m.gfw_formula;
    }
    if (!m.comment.empty()) {
        out += m.element_gfw ? "   " : " ";
        out += m.comment;
    }
    end_line(out);
}

}  // namespace

std::string reaction_text(const Reaction& r) {
    std::string out;
    write_term_list(out, r.left, true);
    out += " = ";
    write_term_list(out, r.right, false);
    return out;
}

std::string_view option_spelling(OptionKind kind) { return spec_of(kind).spelling; }

BlockKind block_kind(std::string_view keyword) {
    const std::string k = upper(keyword);
    if (k == "SOLUTION_MASTER_SPECIES") return BlockKind::MasterSpecies;
    if (k == "SOLUTION_SPECIES") return BlockKind::Species;
    if (k == "PHASES") return BlockKind::Phases;
    return BlockKind::Raw;
}

const std::string& Entry::species() const {
    static const std::string none;
    return reaction.right.empty() ? none : reaction.right.front().species;
}

bool Entry::is_identity() const {
    return reaction.left.size() == 1 && reaction.right.size() == 1 && reaction.left[0] == reaction.right[0] &&
           reaction.left[0].coefficient == 1;
}

const Option* Entry::find(OptionKind kind) const {
    const Option* found = nullptr;
    for (const EntryLine& l : lines)
        if (const Option* o = std::get_if<Option>(&l); o && o->kind == kind) found = o;
    return found;
}

std::optional<double> Entry::log_k() const {
    const Option* o = find(OptionKind::LogK);
    if (!o) return std::nullopt;
    return o->values.at(0);
}

std::optional<double> Entry::delta_h_kj() const {
    const Option* o = find(OptionKind::DeltaH);
    if (!o) return std::nullopt;
    const double factor = o->text.empty() ? 1.0 : energy_unit_kj(o->text).value_or(1.0);
    return o->values.at(0) * factor;
}

std::optional<std::array<double, 6>> Entry::analytic() const {
    const Option* o = find(OptionKind::Analytic);
    if (!o) return std::nullopt;
    std::array<double, 6> a{};
    for (size_t i = 0; i < o->values.size() && i < 6; ++i) a[i] = o->values[i];
    return a;
}

void Entry::set(Option option) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (Option* o = std::get_if<Option>(&*it); o && o->kind == option.kind) {
            *o = std::move(option);
            return;
        }
    lines.push_back(std::move(option));
}

void Entry::add_comment(std::string text) { lines.push_back(CommentLine{std::move(text)}); }

namespace {

template <class T, class Pick>
std::vector<const T*> gather(const std::vector<Block>& blocks, BlockKind kind, Pick pick) {
    std::vector<const T*> out;
    for (const Block& b : blocks)
        if (b.kind == kind) pick(b, out);
    return out;
}

}  // namespace

std::vector<const MasterSpecies*> Database::master_species() const {
    return gather<MasterSpecies>(blocks, BlockKind::MasterSpecies, [](const Block& b, auto& out) {
        for (const MasterLine& l : b.masters)
            if (const MasterSpecies* m = std::get_if<MasterSpecies>(&l)) out.push_back(m);
    });
}

std::vector<const Entry*> Database::species() const {
    return gather<Entry>(blocks, BlockKind::Species, [](const Block& b, auto& out) {
        for (const Entry& e : b.entries) out.push_back(&e);
    });
}

std::vector<const Entry*> Database::phases() const {
    return gather<Entry>(blocks, BlockKind::Phases, [](const Block& b, auto& out) {
        for (const Entry& e : b.entries) out.push_back(&e);
    });
}

ReadResult read_database(std::string_view text, std::string_view file) { return Reader(file).read(text); }

std::string write_database(const Database& db) {
    std::string out;
    for (const CommentLine& c : db.header) write_line(out, c.text);
    for (const Block& b : db.blocks) {
        out += b.keyword;
        write_line(out, b.keyword_rest);
        for (const CommentLine& c : b.preamble) write_line(out, c.text);
        switch (b.kind) {
            case BlockKind::Raw:
                for (const std::string& l : b.raw) write_line(out, l);
                break;
            case BlockKind::MasterSpecies:
                for (const MasterLine& l : b.masters) {
                    if (const MasterSpecies* m = std::get_if<MasterSpecies>(&l)) write_master(out, *m);
                    else write_line(out, std::get<CommentLine>(l).text);
                }
                break;
            case BlockKind::Species:
                for (const Entry& e : b.entries) {
                    out += reaction_text(e.reaction);
                    if (!e.reaction_comment.empty()) append_word(out, e.reaction_comment);
                    end_line(out);
                    write_entry_lines(out, e);
                }
                break;
            case BlockKind::Phases:
                for (const Entry& e : b.entries) {
                    out += e.name;
                    if (!e.name_rest.empty()) append_word(out, e.name_rest);
                    if (!e.name_comment.empty()) append_word(out, e.name_comment);
                    end_line(out);
                    if (!e.reaction.left.empty()) {
                        out += '\t';
                        out += reaction_text(e.reaction);
                        if (!e.reaction_comment.empty()) append_word(out, e.reaction_comment);
                        end_line(out);
                    }
                    write_entry_lines(out, e);
                }
                break;
        }
    }
    return out;
}

}  // namespace qelt::formats::phreeqc
