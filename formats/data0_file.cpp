#include "formats/data0_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/csv_text.hpp"
#include "formats/text_fields.hpp"

namespace qelt::formats::data0 {

namespace {

using text::number;
using text::tokens;
using text::trim;

constexpr size_t kColumns = 80;        // EQPT reads 80 columns of a line
constexpr size_t kGridIndent = 5;      // (5x, n f10.4)
constexpr size_t kGridWidth = 10;
constexpr int kMaxPerLine = 6;
constexpr const char* kRule = "+--------------------------------------------------------------------";

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool starts_with_folded(std::string_view text, std::string_view prefix) {
    const std::string t = folded(trim(text));
    return t.compare(0, prefix.size(), prefix) == 0;
}

bool is_rule(std::string_view line) { return line.rfind("+---------------", 0) == 0; }

struct Line {
    std::string text;  // at most 80 columns, no line end
    int number = 0;
    bool comment = false;
};

class Lines {
public:
    Lines(std::string_view text, const std::string& file) : file_(file) {
        int n = 0;
        for (std::string_view l : text::lines(text)) {
            Line line;
            line.number = ++n;
            line.text = std::string(l.substr(0, std::min(l.size(), kColumns)));
            line.comment = !line.text.empty() && line.text[0] == '*';
            lines_.push_back(std::move(line));
        }
    }
    // The next line that is not a comment; comments passed over are kept
    // for the caller that asks for them.
    bool at_end() {
        skip_comments();
        return i_ >= lines_.size();
    }
    const Line& peek(const std::string& expected) {
        skip_comments();
        if (i_ >= lines_.size()) fail_at_end(expected);
        return lines_[i_];
    }
    Line next(const char* expected) {
        skip_comments();
        if (i_ >= lines_.size()) fail_at_end(expected);
        return lines_[i_++];
    }
    // The comment lines passed over since the last call.
    std::vector<std::string> take_comments() { return std::exchange(comments_, {}); }
    [[noreturn]] void fail(const Line& l, const std::string& what) const {
        throw FormatError(file_ + " line " + std::to_string(l.number) + ": " + what);
    }
    [[noreturn]] void fail_at_end(const std::string& expected) const {
        throw FormatError(file_ + ": the file ends where " + expected + " is expected");
    }

private:
    void skip_comments() {
        while (i_ < lines_.size() && lines_[i_].comment) comments_.push_back(lines_[i_++].text);
    }
    std::string file_;
    std::vector<Line> lines_;
    size_t i_ = 0;
    std::vector<std::string> comments_;
};

// "  NO. OF POINTS IN RANGE 1  =  4": the integer after the '=' that follows key.
std::optional<int> keyword_number(const std::string& line, std::string_view key) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t eq = line.find('=', at + key.size());
    if (eq == std::string::npos) return std::nullopt;
    const std::vector<std::string> t = tokens(std::string_view(line).substr(eq + 1));
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(t[0].c_str(), &end, 10);
    if (*end != '\0' || v < -1000000 || v > 1000000) return std::nullopt;
    return int(v);
}

// "ENTHALPY = ON" (or PRESENT, ACTIVE), as EQPT takes it.
bool keyword_on(const std::string& line, std::string_view key) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return false;
    const std::string rest = trim(std::string_view(line).substr(at + key.size()));
    if (rest.empty() || rest[0] != '=') return false;
    const std::string value = trim(std::string_view(rest).substr(1));
    const std::string head = value.substr(0, 8);
    return head.find("ON") != std::string::npos || head.find("PRESENT") != std::string::npos ||
           head.find("ACTIVE") != std::string::npos;
}

// One grid of n values, per_line a line, each read by its column.
std::vector<double> read_grid(Lines& lines, int n, int per_line, const std::string& what) {
    std::vector<double> values;
    while (int(values.size()) < n) {
        const Line l = lines.next(what.c_str());
        const int on_line = std::min(per_line, n - int(values.size()));
        for (int k = 0; k < on_line; ++k) {
            const size_t from = kGridIndent + size_t(k) * kGridWidth;
            const std::string field = from < l.text.size() ? l.text.substr(from, kGridWidth) : std::string();
            const std::optional<double> v = number(field);
            if (!v)
                lines.fail(l, what + ": columns " + std::to_string(from + 1) + "-" +
                                  std::to_string(from + kGridWidth) + " do not hold a number (\"" + field + "\")");
            if (field.find('.') == std::string::npos)
                lines.fail(l, what + ": \"" + trim(field) + "\" has no decimal point, which EQPT reads as a fraction");
            if (field.size() != kGridWidth || field[kGridWidth - 5] != '.')
                lines.fail(l, what + ": \"" + field + "\" in columns " + std::to_string(from + 1) + "-" +
                                  std::to_string(from + kGridWidth) + " is not at its column with 4 decimals");
            values.push_back(*v);
        }
        if (l.text.size() > kGridIndent + size_t(on_line) * kGridWidth &&
            !trim(l.text.substr(kGridIndent + size_t(on_line) * kGridWidth)).empty())
            lines.fail(l, what + ": more than " + std::to_string(on_line) + " values on the line");
    }
    return values;
}

// Pairs of coefficient and name, per_line a line, count of them.
std::vector<Term> read_terms(Lines& lines, int count, const std::string& what) {
    std::vector<Term> terms;
    Line l;
    while (int(terms.size()) < count) {
        l = lines.next(what.c_str());
        const std::vector<std::string> t = tokens(l.text);
        if (t.empty() || t.size() % 2 != 0) lines.fail(l, what + ": coefficient and name pairs expected");
        for (size_t k = 0; k < t.size(); k += 2) {
            const std::optional<double> c = number(t[k]);
            if (!c) lines.fail(l, what + ": \"" + t[k] + "\" is not a coefficient");
            terms.push_back({*c, t[k + 1]});
        }
    }
    if (int(terms.size()) != count)
        lines.fail(l, what + ": " + std::to_string(terms.size()) + " terms where " + std::to_string(count) +
                          " are announced");
    return terms;
}

// "     2 element(s):" or "     4 species in aqueous dissociation reaction:".
std::optional<int> count_line(const std::string& text, std::string_view what) {
    if (text.find(what) == std::string::npos) return std::nullopt;
    const std::vector<std::string> t = tokens(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(t[0].c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 1000000) return std::nullopt;
    return int(v);
}

const char* const kSectionLabels[] = {"basis species",   "auxiliary basis", "aqueous species", "solids",
                                      "liquids",         "gases",           "solid solutions", "references"};

bool is_section_label(std::string_view text) {
    const std::string t = folded(trim(text));
    for (const char* label : kSectionLabels)
        if (t == label || (std::string_view(label) == "auxiliary basis" && t.rfind(label, 0) == 0)) return true;
    return false;
}

Species read_species(Lines& lines, const File& f, int per_line) {
    Species s;
    lines.take_comments();
    const Line head = lines.next("a species name");
    s.name = trim(head.text.substr(0, std::min<size_t>(24, head.text.size())));
    if (head.text.size() > 24) s.note = trim(head.text.substr(24));
    if (s.name.empty()) lines.fail(head, "a species block without a name");
    const std::string what = "species " + s.name;
    // The keyword lines, up to the elements.
    for (;;) {
        const Line l = lines.next(("the elements of " + what).c_str());
        for (const std::string& c : lines.take_comments()) {
            const size_t eq = c.find('=');
            if (eq != std::string::npos && folded(trim(c.substr(1, eq - 1))) == "mol.wt.") {
                const std::vector<std::string> t = tokens(c.substr(eq + 1));
                if (!t.empty()) s.molecular_weight = number(t[0]);
            }
        }
        if (const std::optional<int> n = count_line(l.text, "element(s)")) {
            s.elements = read_terms(lines, *n, "the elements of " + what);
            break;
        }
        const size_t eq = l.text.find('=');
        if (eq == std::string::npos) lines.fail(l, what + ": a keyword line (key = value) or the element count expected");
        const std::string key = folded(trim(l.text.substr(0, eq)));
        const std::string value = trim(l.text.substr(eq + 1));
        if (key == "sp.type") {
            s.type = value;
        } else if (key == "revised") {
            s.revised = value;
        } else if (key == "charge") {
            const std::vector<std::string> t = tokens(value);
            s.charge = t.empty() ? std::nullopt : number(t[0]);
            if (!s.charge) lines.fail(l, what + ": the charge is not a number");
        } else if (key == "v0prtr") {
            const std::vector<std::string> t = tokens(value);
            s.V0PrTr = t.empty() ? std::nullopt : number(t[0]);
            if (!s.V0PrTr) lines.fail(l, what + ": V0PrTr is not a number");
            s.V0PrTr_note = trim(value.substr(value.find(t[0]) + t[0].size()));
        }
    }
    lines.take_comments();
    const int n = f.grid_points();
    if (!is_rule(lines.peek("the grids of " + what).text)) {
        const Line l = lines.peek("the grids of " + what);
        if (const std::optional<int> terms = count_line(l.text, "species in")) {
            lines.next("the reaction");
            s.reaction = read_terms(lines, *terms, "the reaction of " + what);
            s.log_k = read_grid(lines, n, per_line, "the log K of " + what);
        }
        if (f.enthalpy) s.enthalpy = read_grid(lines, n, per_line, "the enthalpy of " + what);
        if (f.volume) s.volume = read_grid(lines, n, per_line, "the volume of " + what);
    }
    // The comments after the grids are the block's own; those before and
    // between them are the grids' labels.
    lines.take_comments();
    lines.peek("the +--- line that ends " + what);
    s.comments = lines.take_comments();
    const Line end = lines.next(("the +--- line that ends " + what).c_str());
    if (!is_rule(end.text)) lines.fail(end, what + ": \"" + trim(end.text) + "\" where the block's end (+---) is expected");
    return s;
}

}  // namespace

int File::grid_points() const {
    int n = 0;
    for (size_t i = 0; i < points_per_range.size(); ++i) n += points_per_range[i] - (i > 0 ? 1 : 0);
    return n;
}

const Grid* File::grid(std::initializer_list<std::string_view> labels) const {
    for (const Grid& g : grids)
        for (std::string_view l : labels)
            if (starts_with_folded(g.label, folded(l))) return &g;
    return nullptr;
}

File read(std::string_view text, const std::string& file) {
    Lines lines(text, file);
    File f;
    const Line first = lines.next("the first line");
    if (first.text.rfind("data0", 0) != 0) lines.fail(first, "a data0 file starts with \"data0\"");
    f.title.push_back(first.text);
    while (!is_rule(lines.peek("the +--- line that ends the title").text)) f.title.push_back(lines.next("the title").text);
    int ranges = 2;
    for (const std::string& t : f.title)
        if (const std::optional<int> v = keyword_number(t, "NO. OF TEMPERATURE RANGES")) ranges = *v;
    if (ranges < 1 || ranges > 9) throw FormatError(file + ": " + std::to_string(ranges) + " temperature ranges");
    f.points_per_range.assign(size_t(ranges), 0);
    if (ranges == 2) f.points_per_range = {4, 5};
    for (int r = 1; r <= ranges; ++r)
        for (const std::string& t : f.title)
            if (const std::optional<int> v = keyword_number(t, "NO. OF POINTS IN RANGE " + std::to_string(r)))
                f.points_per_range[size_t(r - 1)] = *v;
    for (int p : f.points_per_range)
        if (p < 2 || p > 1000) throw FormatError(file + ": a temperature range needs 2 to 1000 points, not " + std::to_string(p));
    for (const std::string& t : f.title) {
        f.enthalpy = f.enthalpy || keyword_on(t, "ENTHALPY");
        f.volume = f.volume || keyword_on(t, "VOLUME");
    }

    // The header: up to the temperature limits, then its grids.
    while (!starts_with_folded(lines.peek("\"Temperature limits (degC)\"").text, "temperature limits")) lines.next("\"Temperature limits (degC)\"");
    lines.next("the temperature limits");
    {
        const Line l = lines.next("the temperature limits");
        const std::optional<double> lo = number(l.text.substr(std::min<size_t>(5, l.text.size()), 10));
        const std::optional<double> hi = l.text.size() > 15 ? number(l.text.substr(15, 10)) : std::nullopt;
        if (!lo || !hi) lines.fail(l, "the temperature limits are two numbers in columns 6-15 and 16-25");
        f.T_min = *lo;
        f.T_max = *hi;
    }
    const int n = f.grid_points();
    int per_line = 0;
    while (!is_rule(lines.peek("the +--- line that ends the header").text)) {
        const Line label = lines.next("a header grid");
        if (starts_with_folded(label.text, "cco2")) {
            const Line a = lines.next("the Drummond coefficients"), b = lines.next("the Drummond coefficients"),
                       c = lines.next("the Drummond coefficients");
            for (const Line* l : {&a, &b, &c})
                for (const std::string& t : tokens(l->text)) {
                    const std::optional<double> v = number(t);
                    if (!v) lines.fail(*l, "\"" + t + "\" is not a Drummond coefficient");
                    f.cco2.push_back(*v);
                }
            if (f.cco2.size() != 5) lines.fail(c, "the Drummond (1981) polynomial has 5 coefficients");
            continue;
        }
        if (per_line == 0) {
            // The first grid, the temperatures, sets the values a line.
            per_line = std::min<int>(kMaxPerLine, int(tokens(lines.peek("the temperature grid").text).size()));
            if (per_line < 1) lines.fail(lines.peek("the temperature grid"), "the temperature grid's first line holds no value");
        }
        f.grids.push_back({trim(label.text), read_grid(lines, n, per_line, "the grid \"" + trim(label.text) + "\"")});
    }
    lines.next("+---");

    // The sections.
    auto expect_label = [&](const char* label) {
        const Line l = lines.next(label);
        if (!starts_with_folded(l.text, label)) lines.fail(l, "\"" + std::string(label) + "\" expected");
        const Line rule = lines.next("+---");
        if (!is_rule(rule.text)) lines.fail(rule, "+--- expected after \"" + std::string(label) + "\"");
    };
    expect_label("bdot parameters");
    while (!is_rule(lines.peek("the +--- line that ends the ion sizes").text)) {
        const Line l = lines.next("an ion size");
        IonSize z;
        z.name = trim(l.text.substr(0, std::min<size_t>(24, l.text.size())));
        const std::vector<std::string> t = tokens(l.text.size() > 24 ? l.text.substr(24) : std::string());
        const std::optional<double> a0 = t.size() == 2 ? number(t[0]) : std::nullopt;
        const std::optional<double> flag = t.size() == 2 ? number(t[1]) : std::nullopt;
        if (z.name.empty() || !a0 || !flag) lines.fail(l, "an ion size line is a name, a0 and the neutral flag");
        const double neutral = flag.value_or(0);  // read: fail does not return
        if (neutral != std::trunc(neutral) || std::fabs(neutral) > 1000000)
            lines.fail(l, "the neutral flag \"" + t[1] + "\" is not a whole number");
        z.a0 = a0.value_or(0);
        z.neutral = int(neutral);
        f.ion_sizes.push_back(z);
    }
    lines.next("+---");
    expect_label("elements");
    while (!is_rule(lines.peek("the +--- line that ends the elements").text)) {
        const Line l = lines.next("an element");
        const std::string symbol = trim(l.text.substr(0, std::min<size_t>(8, l.text.size())));
        const std::optional<double> w = l.text.size() > 8 ? number(l.text.substr(8)) : std::nullopt;
        if (symbol.empty() || !w) lines.fail(l, "an element line is a symbol (columns 1-8) and its atomic weight");
        f.elements.emplace_back(symbol, *w);
    }
    lines.next("+---");

    struct Section {
        const char* label;
        std::vector<Species>* species;
    } sections[] = {{"basis species", &f.basis}, {"auxiliary basis species", &f.auxiliary},
                    {"aqueous species", &f.aqueous}, {"solids", &f.solids},
                    {"liquids", &f.liquids},          {"gases", &f.gases}};
    for (const Section& sec : sections) {
        expect_label(sec.label);
        while (!is_section_label(lines.peek("a species block or the next section").text)) sec.species->push_back(read_species(lines, f, per_line));
    }
    // The solid solutions and the references are kept as text, their
    // comments among them.
    expect_label("solid solutions");
    lines.take_comments();
    for (;;) {
        const bool end = starts_with_folded(lines.peek("\"references\"").text, "references");
        for (const std::string& c : lines.take_comments()) f.solid_solutions.push_back(c);
        if (end) break;
        f.solid_solutions.push_back(lines.next("the references").text);
    }
    expect_label("references");
    lines.take_comments();
    for (;;) {
        const bool end = trim(lines.peek("\"stop.\"").text) == "stop.";
        for (const std::string& c : lines.take_comments()) f.references.push_back(c);
        if (end) break;
        f.references.push_back(lines.next("\"stop.\"").text);
    }
    lines.next("\"stop.\"");
    return f;
}

std::string grid_value(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%10.4f", v);
    return text;
}

std::string write(const File& f, std::vector<std::string>& notes) {
    std::string out;
    auto line = [&](const std::string& l) {
        std::string t = l;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (t.size() > kColumns) notes.push_back("a line of more than 80 columns, which EQPT cuts: " + t.substr(0, 40));
        out += t;
        out += '\n';
    };
    const int n = f.grid_points();
    const int per_line = kMaxPerLine;
    auto grid = [&](const std::vector<double>& values, const std::string& what) {
        for (size_t i = 0; i < values.size(); i += size_t(per_line)) {
            std::string l(kGridIndent, ' ');
            for (size_t k = i; k < std::min(values.size(), i + size_t(per_line)); ++k) {
                std::string v = grid_value(values[k]);
                if (v.size() > kGridWidth || !std::isfinite(values[k])) {
                    notes.push_back(what + ": " + v + " does not fit f10.4, written as no data (500.0000)");
                    v = grid_value(kNoData);
                }
                l += v;
            }
            line(l);
        }
    };
    auto padded = [](const std::string& s, size_t width) {
        return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
    };
    char buf[160];

    for (const std::string& t : f.title) line(t);
    line(kRule);
    line("Miscellaneous parameters");
    line(kRule);
    line("Temperature limits (degC)");
    std::snprintf(buf, sizeof buf, "     %10.4f%10.4f", f.T_min, f.T_max);
    line(buf);
    // The Drummond coefficients stand before the Eh reaction's grids, or
    // after the last grid of a header that has none; a file without them
    // is written without them.
    bool cco2_written = f.cco2.empty();
    if (!f.cco2.empty() && f.cco2.size() != 5)
        notes.push_back("cco2: " + std::to_string(f.cco2.size()) + " coefficients, not 5; not written");
    auto write_cco2 = [&] {
        if (cco2_written || f.cco2.size() != 5) return;
        line("cco2   (coefficients for the Drummond (1981) polynomial)");
        std::snprintf(buf, sizeof buf, "     %10.4f           %12.7f", f.cco2[0], f.cco2[1]);
        line(buf);
        std::snprintf(buf, sizeof buf, "          %5.1f           %12.4f", f.cco2[2], f.cco2[3]);
        line(buf);
        std::snprintf(buf, sizeof buf, "     %10.6f", f.cco2[4]);
        line(buf);
        cco2_written = true;
    };
    for (const Grid& g : f.grids) {
        if (folded(g.label).find("eh reaction") != std::string::npos) write_cco2();
        line(g.label);
        if (int(g.values.size()) != n) notes.push_back(g.label + ": " + std::to_string(g.values.size()) + " values");
        grid(g.values, g.label);
    }
    write_cco2();
    line(kRule);
    line("bdot parameters");
    line(kRule);
    line("*  species name                 azer0  neutral ion type");
    for (const IonSize& z : f.ion_sizes) {
        std::snprintf(buf, sizeof buf, "%s       %7.4f    %2d", padded(z.name, 24).c_str(), z.a0, z.neutral);
        line(buf);
    }
    line(kRule);
    line("elements");
    line(kRule);
    for (const auto& [symbol, weight] : f.elements) {
        std::snprintf(buf, sizeof buf, "%s%10.5f", padded(symbol, 8).c_str(), weight);
        line(buf);
    }
    line(kRule);

    auto terms = [&](const std::vector<Term>& t, int a_line, bool reaction) {
        for (size_t i = 0; i < t.size(); i += size_t(a_line)) {
            std::string l = reaction ? "" : "    ";
            for (size_t k = i; k < std::min(t.size(), i + size_t(a_line)); ++k) {
                if (reaction)
                    std::snprintf(buf, sizeof buf, " %10.4f  %s", t[k].coefficient, padded(t[k].name, 24).c_str());
                else
                    std::snprintf(buf, sizeof buf, "%8.4f %s     ", t[k].coefficient, padded(t[k].name, 8).c_str());
                l += buf;
            }
            line(l);
        }
    };
    auto species_block = [&](const Species& s) {
        line(s.note.empty() ? s.name : padded(s.name, 24) + s.note);
        line("     sp.type =  " + s.type);
        line("*    EQ3/6   =  qelt");
        line("     revised =  " + s.revised);
        if (s.molecular_weight) {
            std::snprintf(buf, sizeof buf, "*    mol.wt. =  %7.3f g/mol", *s.molecular_weight);
            line(buf);
        }
        if (s.charge) {
            std::snprintf(buf, sizeof buf, "     charge  =  %4.1f", *s.charge);
            line(buf);
        }
        if (s.V0PrTr) {
            std::snprintf(buf, sizeof buf, "     V0PrTr  =  %8.3f %s", *s.V0PrTr, s.V0PrTr_note.c_str());
            line(buf);
        }
        line("****");
        std::snprintf(buf, sizeof buf, "%6d element(s):", int(s.elements.size()));
        line(buf);
        terms(s.elements, 3, false);
        line("****");
        if (!s.reaction.empty()) {
            std::snprintf(buf, sizeof buf, "%6d species in aqueous dissociation reaction:", int(s.reaction.size()));
            line(buf);
            terms(s.reaction, 2, true);
            line("*");
            line("* Log K");
            grid(s.log_k, "the log K of " + s.name);
        }
        if (f.enthalpy) {
            line(s.reaction.empty() ? "* Enthalpy (kcal/mol)" : "* Enthalpy (kcal)");
            grid(s.enthalpy, "the enthalpy of " + s.name);
        }
        if (f.volume) {
            line(s.reaction.empty() ? "* Volume (cm**3/mol)" : "* Volume (cm**3)");
            grid(s.volume, "the volume of " + s.name);
        }
        for (const std::string& c : s.comments) line(c);
        line(kRule);
    };
    const std::pair<const char*, const std::vector<Species>*> sections[] = {
        {"basis species", &f.basis}, {"auxiliary basis species", &f.auxiliary},
        {"aqueous species", &f.aqueous}, {"solids", &f.solids},
        {"liquids", &f.liquids},          {"gases", &f.gases}};
    for (const auto& [label, species] : sections) {
        line(label);
        line(kRule);
        for (const Species& s : *species) species_block(s);
    }
    line("solid solutions");
    line(kRule);
    for (const std::string& l : f.solid_solutions) line(l);
    line("references");
    line(kRule);
    for (const std::string& l : f.references) line(l);
    line("stop.");
    return out;
}

}  // namespace qelt::formats::data0
