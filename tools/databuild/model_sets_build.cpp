#include "tools/databuild/model_sets_build.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "formats/species_table.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/csv_table.hpp"

namespace qelt::databuild {

const std::vector<std::string> kObigtBermanFiles = {
    "Berman/Ber88_1988.csv", "Berman/Ber90_1990.csv", "Berman/SHD91_1991.csv",  "Berman/JUN92_1992.csv",
    "Berman/VGT92_1992.csv", "Berman/ZS92_1992.csv",  "Berman/VPT01_2001.csv",  "Berman/Got04_2004.csv",
    "Berman/VPV05_2005.csv", "Berman/DS10_2010.csv",  "Berman/FDM+14_2014.csv", "Berman/BDat17_2017.csv"};

const std::vector<std::string> kAdLeftOut = {"Si(OH)4", "As(OH)3"};

namespace {

const std::string& text_of(const std::map<std::string, std::string>& texts, const std::string& name) {
    auto it = texts.find(name);
    if (it == texts.end()) throw BuildError("the table " + name + " is missing");
    return it->second;
}

// A cell of a parameter file times 10**power; empty or NA is a term not given (0).
double parameter(const CsvTable& t, int r, const char* column, int power = 0) {
    if (!t.has_column(column)) throw BuildError(t.name() + " line 1: the column " + column + " is missing");
    const std::string& cell = t.cell(r, column);
    if (cell.empty() || cell == "NA") return 0;
    return parse_decimal(cell, power, t.where(r, column));
}

physics::BermanParams berman_row(const CsvTable& t, int r) {
    physics::BermanParams b;
    // A G not given is had from H and S by the catalogue, as for every row.
    const std::string& G = t.cell(r, "GfPrTr");
    b.G = G.empty() || G == "NA" ? NAN : parameter(t, r, "GfPrTr");
    b.H = parameter(t, r, "HfPrTr");
    b.S = parameter(t, r, "SPrTr");
    b.V = parameter(t, r, "VPrTr");
    const char* k[7] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6"};
    for (int i = 0; i < 7; ++i) b.k[i] = parameter(t, r, k[i]);
    // The file keeps v1, v2 and v3 times 10^5 and v4 times 10^8.
    b.v1 = parameter(t, r, "v1", -5);
    b.v2 = parameter(t, r, "v2", -5);
    b.v3 = parameter(t, r, "v3", -5);
    b.v4 = parameter(t, r, "v4", -8);
    b.T_lambda = parameter(t, r, "Tlambda");
    b.T_ref = parameter(t, r, "Tref");
    b.dTdP = parameter(t, r, "dTdP");
    b.l1 = parameter(t, r, "l1");
    b.l2 = parameter(t, r, "l2");
    b.DtH = parameter(t, r, "DtH");
    b.T_max = parameter(t, r, "Tmax");
    b.T_min = parameter(t, r, "Tmin");
    const char* d[5] = {"d0", "d1", "d2", "d3", "d4"};
    for (int i = 0; i < 5; ++i) b.d[i] = parameter(t, r, d[i]);
    b.Vad = parameter(t, r, "Vad");
    for (double v : {b.H, b.S, b.V})
        if (v == 0) throw BuildError(t.where(r, "HfPrTr") + ": a mineral needs HfPrTr, SPrTr and VPrTr");
    return b;
}

std::vector<std::string> status_of(const formats::Catalogue& base, const std::vector<formats::Species>& rows) {
    formats::Catalogue c;
    c.set_elements(base.elements());
    c.add(rows);
    std::vector<std::string> status;
    for (const formats::Species& s : c.species()) status.push_back(c.status(s));
    return status;
}

}  // namespace

std::string build_berman_table(const formats::Catalogue& base, const std::map<std::string, std::string>& texts,
                               std::vector<std::string>& notes) {
    std::unordered_map<std::string, std::pair<physics::BermanParams, std::string>> params;
    for (const std::string& file : kObigtBermanFiles) {
        const CsvTable t(file, text_of(texts, file));
        for (int r = 0; r < t.rows(); ++r) {
            const std::string& name = t.cell(r, "name");
            auto [it, added] = params.try_emplace(name);
            if (!added) {
                std::string note = "Berman ";
                note += name;
                note += ": ";
                note += it->second.second;
                note += " revised by ";
                note += file;
                notes.push_back(std::move(note));
            }
            it->second = {berman_row(t, r), file};
        }
    }
    std::vector<formats::Species> rows;
    try {
        rows = formats::read_obigt_table(text_of(texts, kObigtBermanList), kObigtBermanList);
    } catch (const formats::FormatError& e) {
        throw BuildError(e.what());
    }
    for (formats::Species& s : rows) {
        auto it = params.find(s.name);
        if (s.model != formats::Model::Berman || it == params.end())
            throw BuildError(s.origin + ": " + s.name + " is not a Berman mineral of the parameter files");
        s.berman = it->second.first;
        if (std::isfinite(s.berman.G)) s.G = s.berman.G / 4.184;
        s.H = s.berman.H / 4.184;
        s.S = s.berman.S / 4.184;
        s.V = s.berman.V * 10;
        s.Cp.reset();
        s.source_units.assign(1, 'J');  // the parameters are in joules
        s.origin = it->second.second;
        params.erase(it);
    }
    for (const auto& [name, p] : params)
        throw BuildError(p.second + ": " + name + " is not in " + kObigtBermanList);
    return formats::write_species_table(rows, status_of(base, rows), formats::ModelColumns::Berman);
}

std::string build_ad_table(const formats::Catalogue& base, const std::map<std::string, std::string>& texts,
                           std::vector<std::string>& notes) {
    std::vector<formats::Species> read;
    try {
        read = formats::read_obigt_table(text_of(texts, kObigtAdFile), kObigtAdFile);
    } catch (const formats::FormatError& e) {
        throw BuildError(e.what());
    }
    std::vector<formats::Species> rows;
    std::unordered_map<std::string, size_t> at;  // name and state -> row
    for (formats::Species& s : read) {
        if (std::find(kAdLeftOut.begin(), kAdLeftOut.end(), s.name) != kAdLeftOut.end()) {
            notes.push_back(s.origin + ": " + s.name + " (" + s.state + ") left out (the catalogue keeps it otherwise)");
            continue;
        }
        if (s.model != formats::Model::Ad && s.state != "gas")
            throw BuildError(s.origin + ": " + s.name + " is neither an AD species nor a gas");
        if (s.model == formats::Model::Ad) {
            // The model gives G, H, S, Cp and V from the gas; values the
            // table prints at 25 C are not the model's parameters.
            s.G.reset();
            s.H.reset();
            s.S.reset();
            s.Cp.reset();
            s.V.reset();
            const formats::Lookup l = base.find(s.name + "(aq)");
            if (!l.found() || l.species->formula != s.formula)
                notes.push_back(s.origin + ": " + s.name + " (aq) has no HKF row of that name and formula: added");
        }
        const std::string key = s.name + '\t' + s.state;
        if (auto it = at.find(key); it != at.end()) {
            notes.push_back(rows[it->second].origin + ": " + s.name + " (" + s.state + ") replaced by " + s.origin);
            rows[it->second] = std::move(s);
        } else {
            at.emplace(key, rows.size());
            rows.push_back(std::move(s));
        }
    }
    return formats::write_species_table(rows, status_of(base, rows), formats::ModelColumns::Ad);
}

}  // namespace qelt::databuild
