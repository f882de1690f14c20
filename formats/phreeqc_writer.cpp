#include "formats/phreeqc_writer.hpp"

#include <charconv>

#include "formats/exact_decimal.hpp"

namespace qelt::formats::phreeqc {

namespace {

// Two significant digits: how well a fit holds, not a value to compute with.
std::string residual_text(double v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 2);
    (void)ec;
    return std::string(buffer, end);
}

std::vector<Term> terms(const std::vector<ReactionTerm>& side) {
    std::vector<Term> out;
    for (const ReactionTerm& t : side) out.push_back({t.coefficient, t.species});
    return out;
}

Entry entry(const FittedReaction& r, bool phase) {
    Entry e;
    if (phase) e.name = r.name;
    e.reaction = {terms(r.left), terms(r.right)};
    if (r.log_k) e.set({OptionKind::LogK, {*r.log_k}, {}, {}});
    if (r.delta_h_kj) e.set({OptionKind::DeltaH, {*r.delta_h_kj}, "kJ/mol", {}});
    if (r.fit) e.set({OptionKind::Analytic, std::vector<double>(r.fit->a.begin(), r.fit->a.end()), {}, {}});
    if (r.gamma) e.set({OptionKind::Gamma, {r.gamma->first, r.gamma->second}, {}, {}});
    const std::string comment = fit_comment(r);
    if (!comment.empty()) e.add_comment("\t# " + comment);
    return e;
}

Block block(const char* keyword) {
    Block b;
    b.keyword = keyword;
    b.kind = block_kind(keyword);
    return b;
}

}  // namespace

std::string fit_comment(const FittedReaction& r) {
    std::string out;
    if (r.fit) {
        out = "log K fitted over " + shortest_text(r.fit->from_c) + "-" + shortest_text(r.fit->to_c) +
              " C: largest residual " + residual_text(r.fit->max_residual) + ", rms " +
              residual_text(r.fit->rms_residual);
        if (r.fit->offset_25) out += ", fit - log_k at 25 C " + residual_text(*r.fit->offset_25);
    }
    if (!r.references.empty()) {
        if (!out.empty()) out += "; ";
        out += "references: " + r.references;
    }
    return out;
}

Database to_phreeqc_database(const FittedDatabase& database) {
    Database db;
    // A line with line ends in it is several comment lines.
    for (const std::string& text : database.header) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            db.header.push_back({line.empty() ? "#" : "# " + line});
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    db.header.push_back({""});

    Block masters = block("SOLUTION_MASTER_SPECIES");
    masters.preamble.push_back({"#element    species alk gfw_formula     element_gfw"});
    for (const MasterRow& m : database.masters)
        masters.masters.push_back(MasterSpecies{m.element, m.species, m.alkalinity, m.gfw_formula, m.element_gfw, {}, 0});
    masters.masters.push_back(CommentLine{""});
    db.blocks.push_back(std::move(masters));

    Block species = block("SOLUTION_SPECIES");
    for (const FittedReaction& r : database.species) species.entries.push_back(entry(r, false));
    if (!species.entries.empty()) species.entries.back().add_comment("");
    db.blocks.push_back(std::move(species));

    Block phases = block("PHASES");
    for (const FittedReaction& r : database.phases) phases.entries.push_back(entry(r, true));
    if (!phases.entries.empty()) phases.entries.back().add_comment("");
    db.blocks.push_back(std::move(phases));

    db.blocks.push_back(block("END"));
    return db;
}

std::string write_phreeqc_database(const FittedDatabase& database) {
    return write_database(to_phreeqc_database(database));
}

}  // namespace qelt::formats::phreeqc
