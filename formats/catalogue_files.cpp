#include "formats/catalogue_files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/exact_decimal.hpp"
#include "formats/species_table.hpp"

namespace qelt::formats {

namespace {

const std::vector<std::string> kElementColumns = {"symbol", "state", "source", "mass(g/mol)", "S(cal/(mol K))",
                                                  "n"};
const std::vector<std::string> kReferenceColumns = {"key", "author", "year", "citation", "url"};
const std::vector<std::string> kObigtElementColumns = {"element", "state", "source", "mass", "s", "n"};
const std::vector<std::string> kObigtReferenceColumns = {"key", "author", "year", "citation", "URL"};

// The elements of either format: columns in the order symbol, state, source,
// mass, S, n; na is the text of "not given" besides an empty cell.
std::vector<Element> read_elements(std::string_view text, const std::string& file,
                                   const std::vector<std::string>& columns, const char* na) {
    CsvTable t(text, file, columns, columns);
    int col[6];
    for (size_t k = 0; k < 6; ++k) col[k] = t.column(columns[k]);
    std::vector<Element> out;
    for (const CsvRow* row : t.rows()) {
        auto value = [&](size_t k) -> std::optional<double> {
            const std::string& cell = t.cell(*row, col[k]);
            if (cell.empty() || cell == na) return std::nullopt;
            std::optional<double> v = exact_decimal(cell);
            if (!v) throw FormatError(t.where(*row, columns[k]) + ": \"" + cell + "\" is not a number");
            return v;
        };
        Element e;
        e.symbol = t.cell(*row, col[0]);
        e.state = t.cell(*row, col[1]);
        e.source = t.cell(*row, col[2]);
        if (e.source == na) e.source.clear();
        e.mass = value(3);
        e.S = value(4);
        std::optional<double> n = value(5);
        if (e.symbol.empty()) throw FormatError(t.where(*row, columns[0]) + ": the symbol is empty");
        if (!n || !(*n > 0)) throw FormatError(t.where(*row, columns[5]) + ": the atom count must be positive");
        e.n = *n;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Reference> read_references(std::string_view text, const std::string& file,
                                       const std::vector<std::string>& columns, const char* na) {
    CsvTable t(text, file, columns, {columns[0]});
    int col[5];
    for (size_t k = 0; k < 5; ++k) col[k] = t.column(columns[k]);
    std::vector<Reference> out;
    for (const CsvRow* row : t.rows()) {
        auto cell = [&](size_t k) {
            const std::string& c = t.cell(*row, col[k]);
            return c == na ? std::string() : c;
        };
        Reference r{cell(0), cell(1), cell(2), cell(3), cell(4)};
        if (r.key.empty()) throw FormatError(t.where(*row, columns[0]) + ": the key is empty");
        out.push_back(std::move(r));
    }
    return out;
}

std::string number(const std::optional<double>& v) { return v ? shortest_text(*v) : std::string(); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw FormatError("cannot read " + path + ": " + std::strerror(errno));
    return s.str();
}

}  // namespace

std::vector<Element> read_elements_table(std::string_view text, const std::string& file) {
    return read_elements(text, file, kElementColumns, "");
}

std::vector<Element> read_obigt_elements(std::string_view text, const std::string& file) {
    return read_elements(text, file, kObigtElementColumns, "NA");
}

std::vector<Reference> read_references_table(std::string_view text, const std::string& file) {
    return read_references(text, file, kReferenceColumns, "");
}

std::vector<Reference> read_obigt_references(std::string_view text, const std::string& file) {
    return read_references(text, file, kObigtReferenceColumns, "NA");
}

std::string write_elements_table(const std::vector<Element>& elements) {
    std::string out = csv_line(kElementColumns);
    for (const Element& e : elements)
        out += csv_line({e.symbol, e.state, e.source, number(e.mass), number(e.S), shortest_text(e.n)});
    return out;
}

std::string write_references_table(const std::vector<Reference>& references) {
    std::string out = csv_line(kReferenceColumns);
    for (const Reference& r : references) out += csv_line({r.key, r.author, r.year, r.citation, r.url});
    return out;
}

std::string write_catalogue_species(const Catalogue& catalogue) {
    // The values as given: a G, H or S the catalogue filled in is left empty,
    // so that the file keeps its source's values and the status says which.
    std::vector<Species> rows = catalogue.species();
    std::vector<std::string> status;
    status.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        Species& s = rows[i];
        if (s.filled == 'G') s.G.reset();
        if (s.filled == 'H') s.H.reset();
        if (s.filled == 'S') s.S.reset();
        status.push_back(catalogue.status(catalogue.species()[i]));
    }
    return write_species_table(rows, status);
}

Catalogue read_catalogue(std::string_view species, std::string_view references, std::string_view elements,
                         const std::string& folder) {
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    Catalogue c;
    c.set_elements(read_elements_table(elements, prefix + kCatalogueElementsFile));
    c.set_references(read_references_table(references, prefix + kCatalogueReferencesFile));
    c.add(read_species_table(species, prefix + kCatalogueSpeciesFile));
    return c;
}

namespace {

// The first fields of a row (up to the line end), as the CSV reader reads
// them; end: where the row ends (after its line end, outside quotes).
std::vector<std::string_view> first_fields(std::string_view text, size_t at, size_t count, size_t& end) {
    std::vector<std::string_view> fields;
    size_t i = at, start = at;
    bool quoted = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ',' || c == '\n' || c == '\r') {
            if (fields.size() < count) fields.push_back(text.substr(start, i - start));
            start = i + 1;
            if (c == '\n') break;
        }
    }
    if (i == text.size() && fields.size() < count) fields.push_back(text.substr(start, i - start));
    end = i < text.size() ? i + 1 : i;
    return fields;
}

// A field as the reader gives it: without its quotes (a doubled quote is one).
std::string unquoted(std::string_view f) {
    if (f.size() < 2 || f.front() != '"') return std::string(f);
    std::string out;
    for (size_t i = 1; i + 1 < f.size(); ++i) {
        out += f[i];
        if (f[i] == '"' && f[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::string named_rows_text(std::string_view species, const std::vector<std::string>& keys) {
    std::set<std::string> exact(keys.begin(), keys.end()), any_case;
    for (const std::string& k : keys) any_case.insert(case_folded(k));
    // Each row: where it is, its name, and whether a key names it.
    struct Row {
        std::string_view text;
        std::string name;
        bool named;
    };
    std::vector<Row> rows;
    size_t at = species.find('\n');
    if (at == std::string_view::npos) return std::string(species);
    ++at;
    const std::string_view header = species.substr(0, at);
    std::set<std::string> names;  // of the rows named: every phase of a solid is there with the one named
    while (at < species.size()) {
        size_t end = at;
        const std::vector<std::string_view> f = first_fields(species, at, 3, end);
        Row r{species.substr(at, end - at), {}, f.size() != 3};
        if (f.size() == 3) {
            r.name = unquoted(f[0]);
            const std::string abbrv = unquoted(f[1]), formula = unquoted(f[2]);
            r.named = exact.count(r.name) || any_case.count(case_folded(r.name)) ||
                      (!abbrv.empty() && exact.count(abbrv)) || exact.count(formula);
            if (r.named) names.insert(r.name);
        }
        rows.push_back(std::move(r));
        at = end;
    }
    // The header, then each row named or of a name named; in place of every
    // other, its line ends, so that the rows kept keep their lines.
    std::string kept(header);
    for (const Row& r : rows) {
        if (r.named || names.count(r.name))
            kept.append(r.text);
        else
            kept.append(size_t(std::count(r.text.begin(), r.text.end(), '\n')), '\n');
    }
    return kept;
}

Catalogue read_catalogue_named(std::string_view species, std::string_view references, std::string_view elements,
                               const std::string& folder, const std::vector<std::string>& keys) {
    return read_catalogue(named_rows_text(species, keys), references, elements, folder);
}

void set_catalogue_extras(Catalogue& catalogue, const std::string* activity, const std::string* llnl_names,
                          const std::string& folder) {
    if (activity)
        catalogue.set_activity(read_activity_table(*activity, folder + "/" + kCatalogueActivityFile));
    if (llnl_names)
        catalogue.set_llnl_names(read_llnl_names_table(*llnl_names, folder + "/" + kCatalogueLlnlNamesFile));
}

Catalogue read_catalogue_folder(const std::string& folder, const ModelSets* sets) {
    const std::string prefix = folder + "/";
    Catalogue c = read_catalogue(read_file(prefix + kCatalogueSpeciesFile), read_file(prefix + kCatalogueReferencesFile),
                                 read_file(prefix + kCatalogueElementsFile), folder);
    if (sets)
        apply_model_sets(c, *sets, folder, [](const std::string& path) -> std::optional<std::string> {
            if (!std::filesystem::exists(path)) return std::nullopt;
            return read_file(path);
        });
    std::optional<std::string> extras[2];
    const char* names[2] = {kCatalogueActivityFile, kCatalogueLlnlNamesFile};
    for (int i = 0; i < 2; ++i)
        if (std::filesystem::exists(prefix + names[i])) extras[i] = read_file(prefix + names[i]);
    set_catalogue_extras(c, extras[0] ? &*extras[0] : nullptr, extras[1] ? &*extras[1] : nullptr, folder);
    return c;
}

std::vector<std::string> add_species_file(Catalogue& catalogue, std::string_view text, const std::string& file) {
    return catalogue.add(read_any_species_table(text, file));
}

std::vector<std::string> add_species_file(Catalogue& catalogue, const std::string& path) {
    return add_species_file(catalogue, read_file(path), path);
}

}  // namespace qelt::formats
