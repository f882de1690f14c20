#include "formats/gwb_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/csv_text.hpp"
#include "formats/exact_decimal.hpp"
#include "formats/text_fields.hpp"

namespace qelt::formats::gwb {

namespace {

using text::number;
using text::tokens;
using text::trim;

// The number after "key=" in a line ("charge=  2", "mole wt.=   40.0800 g").
std::optional<double> value_after(const std::string& line, std::string_view key) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::vector<std::string> t = tokens(std::string_view(line).substr(at + key.size()));
    return t.empty() ? std::nullopt : number(t[0]);
}

struct Lines {
    std::vector<std::string> lines;
    std::string file;
    size_t i = 0;
    bool at_end() const { return i >= lines.size(); }
    const std::string& peek() const { return lines[i]; }
    [[noreturn]] void fail(const std::string& what) const {
        throw FormatError(file + " line " + std::to_string(std::min(i, lines.size() - 1) + 1) + ": " + what);
    }
    const std::string& next(const char* expected) {
        if (at_end()) throw FormatError(file + ": the file ends where " + std::string(expected) + " is expected");
        return lines[i++];
    }
    void skip_blank() {
        while (!at_end() && trim(peek()).empty()) ++i;
    }
};

std::vector<double> read_values(Lines& in, size_t n, const std::string& what) {
    std::vector<double> v;
    while (v.size() < n) {
        const std::string& l = in.next(what.c_str());
        const std::vector<std::string> t = tokens(l);
        if (t.empty()) in.fail(what + ": a line of values expected");
        for (const std::string& x : t) {
            const std::optional<double> d = number(x);
            if (!d) in.fail(what + ": \"" + x + "\" is not a number");
            v.push_back(*d);
        }
    }
    if (v.size() != n) in.fail(what + ": " + std::to_string(v.size()) + " values where " + std::to_string(n) + " are expected");
    return v;
}

std::vector<Term> read_terms(Lines& in, size_t n, const std::string& what) {
    std::vector<Term> out;
    while (out.size() < n) {
        const std::string& l = in.next(what.c_str());
        const std::vector<std::string> t = tokens(l);
        if (t.empty() || t.size() % 2 != 0) in.fail(what + ": coefficient and name pairs expected");
        for (size_t k = 0; k < t.size(); k += 2) {
            const std::optional<double> c = number(t[k]);
            if (!c) in.fail(what + ": \"" + t[k] + "\" is not a coefficient");
            out.push_back({*c, t[k + 1]});
        }
    }
    if (out.size() != n) in.fail(what + ": " + std::to_string(out.size()) + " terms where " + std::to_string(n) + " are announced");
    return out;
}

// "     4 species in reaction": 4.
std::optional<size_t> count_of(const std::string& line, std::string_view what) {
    if (line.find(what) == std::string::npos) return std::nullopt;
    const std::vector<std::string> t = tokens(line);
    char* end = nullptr;
    const long n = t.empty() ? -1 : std::strtol(t[0].c_str(), &end, 10);
    if (n < 0 || n > 1000000 || *end != '\0') return std::nullopt;
    return size_t(n);
}

Species read_species(Lines& in, bool mineral) {
    Species s;
    const std::string head = in.next("a name");
    if (mineral) {
        const size_t type = head.find("type=");
        s.name = trim(head.substr(0, type));
        if (type != std::string::npos) s.type = trim(head.substr(type + 5));
    } else {
        s.name = trim(head);
    }
    if (s.name.empty()) in.fail("a block without a name");
    const std::string what = s.name;
    bool has_reaction = false;
    while (!in.at_end() && !trim(in.peek()).empty() && trim(in.peek()) != "-end-") {
        const std::string line = in.next("a line");
        const std::string t = trim(line);
        if (t.rfind("charge=", 0) == 0) {
            s.charge = value_after(line, "charge=");
            s.ion_size = value_after(line, "ion size=");
            s.mole_weight = value_after(line, "mole wt.=");
            if (!s.charge || !s.ion_size || !s.mole_weight) in.fail(what + ": charge, ion size and mole wt. expected");
        } else if (t.rfind("formula=", 0) == 0) {
            s.formula = trim(t.substr(8));
        } else if (t.rfind("mole vol.=", 0) == 0) {
            s.mole_volume = value_after(line, "mole vol.=");
            s.mole_weight = value_after(line, "mole wt.=");
            if (!s.mole_volume || !s.mole_weight) in.fail(what + ": mole vol. and mole wt. expected");
        } else if (t.rfind("mole wt.=", 0) == 0) {
            s.mole_weight = value_after(line, "mole wt.=");
            if (!s.mole_weight) in.fail(what + ": mole wt. expected");
        } else if (t.rfind("chi=", 0) == 0 || t.rfind("Pcrit=", 0) == 0) {
            s.gas_lines.push_back(line);
        } else if (const std::optional<size_t> n = count_of(line, "elements in species")) {
            s.elements = read_terms(in, *n, "the elements of " + what);
        } else if (const std::optional<size_t> m = count_of(line, "species in reaction")) {
            s.reaction = read_terms(in, *m, "the reaction of " + what);
            has_reaction = true;
            // The log K follow, but for an oxide's block, which ends here.
            if (!in.at_end() && !trim(in.peek()).empty() && trim(in.peek()) != "-end-")
                s.log_k = read_values(in, kPoints, "the log K of " + what);
        } else {
            in.fail(what + ": \"" + t + "\" is not a line of a species block");
        }
    }
    (void)has_reaction;
    return s;
}

const char* const kSections[] = {"elements", "basis species", "redox couples", "aqueous species",
                                 "free electron", "minerals", "gases", "oxides"};

std::string grid_line(const std::vector<double>& v, size_t from) {
    std::string out;
    char buf[32];
    for (size_t k = from; k < std::min(v.size(), from + 4); ++k) {
        std::snprintf(buf, sizeof buf, k == from ? "%15.4f" : "%12.4f", v[k]);
        out += buf;
    }
    return out;
}

// A coefficient with 3 decimals, as GWB's datasets write them, or as many
// more (up to 6) as it needs (Fe0.947O's 0.0265 O2(aq)).
std::string coefficient_text(double c) { return fixed_text(c, 3, 6); }

std::string pair_lines(const std::vector<Term>& terms) {
    std::string out;
    char buf[96];
    for (size_t i = 0; i < terms.size(); i += 3) {
        std::string line;
        for (size_t k = i; k < std::min(terms.size(), i + 3); ++k) {
            std::snprintf(buf, sizeof buf, "%13s %-8s", coefficient_text(terms[k].coefficient).c_str(), terms[k].name.c_str());
            line += buf;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace

const std::vector<double>* File::grid(std::string_view name) const {
    for (const auto& [n, v] : grids)
        if (n == name) return &v;
    return nullptr;
}

File read(std::string_view text, const std::string& file) {
    Lines in;
    in.file = file;
    for (std::string_view l : text::lines(text)) in.lines.emplace_back(l);
    File f;
    while (!in.at_end() && trim(in.peek()) != "* temperatures") f.header.push_back(in.next("the header"));
    if (in.at_end()) throw FormatError(file + ": no \"* temperatures\" grid");
    while (!in.at_end() && trim(in.peek()).rfind("* ", 0) == 0) {
        const std::string name = trim(trim(in.next("a grid")).substr(1));
        f.grids.emplace_back(name, read_values(in, kPoints, "the grid " + name));
    }
    std::vector<Species>* lists[] = {nullptr, &f.basis, &f.redox, &f.aqueous, &f.electron, &f.minerals, &f.gases, &f.oxides};
    for (size_t k = 0; k < 8; ++k) {
        in.skip_blank();
        const std::string line = in.next(kSections[k]);
        const std::optional<size_t> n = count_of(line, kSections[k]);
        if (!n || trim(line).substr(trim(line).find(' ') + 1) != kSections[k])
            in.fail("\"" + trim(line) + "\" where the count of " + kSections[k] + " is expected");
        size_t entries = 0;
        for (;;) {
            in.skip_blank();
            if (trim(in.next("-end-")) == "-end-") break;
            --in.i;
            if (k == 0) {
                const std::string l = in.next("an element");
                const size_t open = l.find('('), close = l.find(')');
                const std::optional<double> w = value_after(l, "mole wt.=");
                if (open == std::string::npos || close == std::string::npos || !w)
                    in.fail("an element line is a name, (symbol) and mole wt.");
                f.elements.push_back({trim(l.substr(0, open)), trim(l.substr(open + 1, close - open - 1)), *w});
            } else {
                lists[k]->push_back(read_species(in, k == 5));
            }
            ++entries;
        }
        if (entries != *n)
            in.fail(std::to_string(entries) + " " + kSections[k] + " where the count line says " + std::to_string(*n));
    }
    while (!in.at_end()) f.trailer.push_back(in.next("the trailer"));
    return f;
}

std::string write(const File& f) {
    std::string out;
    char buf[160];
    for (const std::string& h : f.header) out += h + "\n";
    for (const auto& [name, values] : f.grids) {
        out += "* " + name + "\n";
        out += grid_line(values, 0) + "\n" + grid_line(values, 4) + "\n";
    }
    out += "\n";
    auto count = [&](size_t n, const char* label) { out += "   " + std::to_string(n) + " " + label + "\n\n"; };
    count(f.elements.size(), kSections[0]);
    for (const Element& e : f.elements) {
        std::snprintf(buf, sizeof buf, "%-16s(%-2s)          mole wt.=%10.4f g", e.name.c_str(), e.symbol.c_str(), e.weight);
        out += std::string(buf) + "\n";
    }
    out += "\n-end-\n\n";
    const std::vector<Species>* lists[] = {&f.basis, &f.redox, &f.aqueous, &f.electron, &f.minerals, &f.gases, &f.oxides};
    for (size_t k = 0; k < 7; ++k) {
        count(lists[k]->size(), kSections[k + 1]);
        for (const Species& s : *lists[k]) {
            if (k == 4) {
                std::snprintf(buf, sizeof buf, "%-35stype= %s", s.name.c_str(), s.type.c_str());
                std::string l = buf;
                while (!l.empty() && l.back() == ' ') l.pop_back();
                out += l + "\n";
                out += "     formula= " + s.formula + "\n";
                while (!out.empty() && out[out.size() - 2] == ' ') out.erase(out.size() - 2, 1);
                std::snprintf(buf, sizeof buf, "     mole vol.=%10.4f cc      mole wt.=%10.4f g", s.mole_volume.value_or(0),
                              s.mole_weight.value_or(0));
                out += std::string(buf) + "\n";
            } else {
                out += s.name + "\n";
                if (s.charge) {
                    std::snprintf(buf, sizeof buf, "     charge=%3d      ion size=%5.1f A      mole wt.=%10.4f g",
                                  int(std::lround(*s.charge)), s.ion_size.value_or(0), s.mole_weight.value_or(0));
                    out += std::string(buf) + "\n";
                } else {
                    std::snprintf(buf, sizeof buf, "     mole wt.=%10.4f g", s.mole_weight.value_or(0));
                    out += std::string(buf) + "\n";
                }
                for (const std::string& g : s.gas_lines) out += g + "\n";
            }
            if (!s.elements.empty()) {
                std::snprintf(buf, sizeof buf, "%6d elements in species", int(s.elements.size()));
                out += std::string(buf) + "\n" + pair_lines(s.elements);
            } else {
                std::snprintf(buf, sizeof buf, "%6d species in reaction", int(s.reaction.size()));
                out += std::string(buf) + "\n" + pair_lines(s.reaction);
                if (!s.log_k.empty()) out += grid_line(s.log_k, 0) + "\n" + grid_line(s.log_k, 4) + "\n";
            }
            out += "\n";
        }
        out += "-end-\n";
        if (k + 1 < 7) out += "\n";
    }
    for (const std::string& t : f.trailer) out += t + "\n";
    return out;
}

}  // namespace qelt::formats::gwb
