#include "tools/calc/results.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "calculation/front_seams.hpp"
#include "calculation/number_text.hpp"

namespace qelt::calc {

namespace {

constexpr size_t kFlushAt = 1 << 16;
// Rows formatted at a time, and on how many threads: a thread for each
// kRowsPerThread rows of a batch, at most kMostThreads.
constexpr size_t kBatchRows = 8192;
constexpr size_t kRowsPerThread = 1024;
constexpr size_t kMostThreads = 8;

std::string json_string(std::string_view s) { return nlohmann::json(std::string(s)).dump(); }

std::string fixed(double v, int decimals) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string("*");
}

}  // namespace

struct ResultWriter::Column {
    std::string name;
    double ResultRow::*value;
    bool energy;   // converted to joules
    int decimals;  // in the table
    std::string json_key = {};  // ", \"name\": "
};

ResultWriter::ResultWriter(std::ostream& out, Format format, Units units)
    : out_(out), format_(format), units_(units) {}

ResultWriter::~ResultWriter() = default;

std::string ResultWriter::number(double v) const { return std::isfinite(v) ? shortest(v) : std::string(); }

void ResultWriter::begin(const ResultHeader& h) {
    header_ = &h;
    const std::string e = units_ == Units::Calorie ? "cal" : "J";
    const std::string d = h.species_mode ? "" : "d";
    columns_ = {{"rho(g/cm3)", &ResultRow::rho, false, 4}};
    if (!h.species_mode) columns_.push_back({"logK", &ResultRow::logK, false, 4});
    columns_.push_back({d + "G(" + e + "/mol)", &ResultRow::G, true, 1});
    columns_.push_back({d + "H(" + e + "/mol)", &ResultRow::H, true, 1});
    columns_.push_back({d + "S(" + e + "/(mol K))", &ResultRow::S, true, 3});
    columns_.push_back({d + "Cp(" + e + "/(mol K))", &ResultRow::Cp, true, 3});
    columns_.push_back({d + "V(cm3/mol)", &ResultRow::V, false, 3});
    for (Column& c : columns_) c.json_key = ", " + json_string(c.name) + ": ";
    const char* subject = h.species_mode ? "species" : "reaction";
    switch (format_) {
    case Format::Csv:
        buffer_ = subject;
        buffer_ += ",T(C),P(bar)";
        for (const Column& c : columns_) (buffer_ += ',') += c.name;
        buffer_ += ",status\n";
        break;
    case Format::Json: {
        nlohmann::ordered_json species = nlohmann::ordered_json::array();
        for (const SpeciesInfo& s : h.species)
            species.push_back({{"name", s.name}, {"state", s.state}, {"formula", s.formula}, {"model", s.model},
                               {"references", s.references}});
        buffer_ = "{\n";
        if (!h.species_mode) buffer_ += " \"reactions\": " + nlohmann::ordered_json(h.subjects).dump() + ",\n";
        buffer_ += " \"water\": " + json_string(h.water) + ",\n";
        buffer_ += " \"models\": " + json_string(h.models) + ",\n";
        // A gas's properties are those of the ideal gas at 1 bar whatever P:
        // its V is 0 and P moves only the other side of a reaction.
        buffer_ += " \"gas_standard_state\": \"the ideal gas at 1 bar at every T and P (V = 0)\",\n";
        buffer_ += " \"species\": " + species.dump() + ",\n";
        buffer_ += " \"warnings\": " + nlohmann::ordered_json(h.warnings).dump() + ",\n";
        buffer_ += " \"rows\": [";
        break;
    }
    case Format::Table:
        buffer_ = "Water: " + h.water + "\n";
        buffer_ += "Models: " + h.models + "\n";
        if (!h.species.empty()) buffer_ += "Species:\n";
        for (const SpeciesInfo& s : h.species) {
            buffer_ += "  " + s.name + " (" + s.state + ") " + s.formula + ", " + s.model;
            for (const std::string& ref : s.references) buffer_ += "; " + ref;
            buffer_ += "\n";
        }
        for (const std::string& w : h.warnings) buffer_ += "Warning: " + w + "\n";
        break;
    }
    first_row_ = true;
    block_subject_ = -1;
}

void ResultWriter::append_csv(const ResultRow& r, std::string& out) const {
    out += csv_field(header_->subjects[size_t(r.subject)]);
    (out += ',') += number(r.T_C);
    (out += ',') += number(r.P_bar);
    for (const Column& c : columns_) {
        double v = r.*c.value;
        if (c.energy && units_ == Units::Joule) v *= kJoulesPerCalorie;
        (out += ',') += number(v);
    }
    (out += ',') += csv_field(r.flags.text());
    out += '\n';
}

void ResultWriter::append_json(const ResultRow& r, bool first, std::string& out) const {
    auto num = [&](double v) {
        if (std::isfinite(v))
            out += shortest(v);
        else
            out += "null";
    };
    out += first ? "\n  " : ",\n  ";
    out += header_->species_mode ? "{\"species\": " : "{\"reaction\": ";
    out += json_string(header_->subjects[size_t(r.subject)]);
    out += ", \"T(C)\": ";
    num(r.T_C);
    out += ", \"P(bar)\": ";
    num(r.P_bar);
    for (const Column& c : columns_) {
        double v = r.*c.value;
        if (c.energy && units_ == Units::Joule) v *= kJoulesPerCalorie;
        out += c.json_key;
        num(v);
    }
    out += ", \"status\": ";
    out += r.flags.empty() ? std::string("\"ok\"") : json_string(r.flags.text());
    out += '}';
}

void ResultWriter::flush_batch() {
    if (batch_.empty()) return;
    // Each part of the batch into its own text, then the texts in order.
    const size_t n = batch_.size();
    const size_t threads =
        n < kRowsPerThread ? 1 : std::min<size_t>({n / kRowsPerThread, kMostThreads,
                                                   std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::string> parts(threads);
    auto format_part = [&](size_t k) {
        std::string& out = parts[k];
        for (size_t i = k * n / threads; i < (k + 1) * n / threads; ++i) {
            if (format_ == Format::Csv)
                append_csv(batch_[i], out);
            else
                append_json(batch_[i], first_row_ && i == 0, out);
        }
    };
    if (threads == 1) {
        format_part(0);
    } else {
        std::vector<std::thread> workers;
        for (size_t k = 1; k < threads; ++k) workers.emplace_back(format_part, k);
        format_part(0);
        for (std::thread& t : workers) t.join();
    }
    first_row_ = false;
    batch_.clear();
    out_ << buffer_;
    buffer_.clear();
    for (const std::string& part : parts) out_ << part;
}

void ResultWriter::row(const ResultRow& r) {
    if (format_ != Format::Table) {
        batch_.push_back(r);
        if (batch_.size() >= kBatchRows) flush_batch();
        return;
    }
    const std::string_view subject = header_->subjects[size_t(r.subject)];
    if (r.subject != block_subject_) {
        flush_block();
        block_subject_ = r.subject;
        buffer_ += std::string("\n") + (header_->species_mode ? "Species " : "Reaction ") +
                   std::to_string(r.subject + 1) + ": " + std::string(subject) + "\n";
        std::vector<std::string> head{"T(C)", "P(bar)"};
        for (const Column& c : columns_) head.push_back(c.name);
        head.push_back("status");
        block_.push_back(std::move(head));
    }
    std::vector<std::string> line;
    line.push_back(fixed(r.T_C, 2));
    line.push_back(std::isfinite(r.P_bar) ? fixed(r.P_bar, 2) : std::string("-"));
    for (const Column& c : columns_) {
        double v = r.*c.value;
        if (c.energy && units_ == Units::Joule) v *= kJoulesPerCalorie;
        line.push_back(std::isfinite(v) ? fixed(v, c.decimals) : std::string("-"));
    }
    line.push_back(r.flags.text());
    block_.push_back(std::move(line));
    first_row_ = false;
    if (buffer_.size() >= kFlushAt) {
        out_ << buffer_;
        buffer_.clear();
    }
}

void ResultWriter::flush_block() {
    if (block_.empty()) return;
    std::vector<size_t> width(block_.front().size(), 0);
    for (const auto& line : block_)
        for (size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
    for (const auto& line : block_) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (i) buffer_ += "  ";
            if (i + 1 == line.size()) {
                buffer_ += line[i];  // the status, left-aligned and unpadded
            } else {
                buffer_.append(width[i] - line[i].size(), ' ');
                buffer_ += line[i];
            }
        }
        buffer_ += '\n';
    }
    block_.clear();
}

void ResultWriter::end() {
    if (format_ == Format::Table) flush_block();
    flush_batch();
    if (format_ == Format::Json) buffer_ += first_row_ ? "]\n}\n" : "\n ]\n}\n";
    out_ << buffer_;
    buffer_.clear();
    out_.flush();
}

std::string write_results(const ResultHeader& header, const std::vector<ResultRow>& rows, Format format,
                          Units units) {
    std::ostringstream text;
    ResultWriter w(text, format, units);
    w.begin(header);
    for (const ResultRow& r : rows) w.row(r);
    w.end();
    return text.str();
}

}  // namespace qelt::calc
