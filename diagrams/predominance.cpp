#include "diagrams/predominance.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <set>

#include "calculation/calculation.hpp"
#include "calculation/number_text.hpp"
#include "calculation/resolution.hpp"

namespace qelt::diagram {

namespace {

using calc::CalcError;
using calc::Fault;

// F / (R ln 10), K/V: pe = Eh F / (R T ln 10) (CODATA 2018 F and R).
constexpr double kFaraday = 96485.33212;     // C/mol
constexpr double kGasConstant = 8.314462618;  // J/(mol K)
double pe_per_volt(double T) { return kFaraday / (kGasConstant * T * std::numbers::ln10); }

std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// The faults of a list of names, each on its own line, thrown as one with
// the first one's kind; nothing where there is none.
struct Faults {
    std::vector<CalcError> all;
    void throw_if_any() const {
        if (all.empty()) return;
        std::string m;
        for (const CalcError& f : all) {
            if (!m.empty()) m += '\n';
            m += f.what();
        }
        throw CalcError(all.front().fault, m);
    }
};

bool is_water(const calc::ResolvedSpecies& r) { return r.kind == calc::ModelKind::Water; }
bool is_electron(const calc::ResolvedSpecies& r) { return r.kind == calc::ModelKind::Electron; }

// The basis species of H+ (by composition: one H, charge +1, nothing else).
bool is_proton(const calc::ResolvedSpecies& r) {
    return r.composition.charge == 1 && r.composition.elements.size() == 1 && r.composition.elements[0].first == "H" &&
           r.composition.elements[0].second == 1;
}

// Solves A nu = c in the least-squares sense by Gaussian elimination on the
// normal-free augmented system (rows: elements and charge; columns: basis
// species); nothing where c is not a combination of the columns.
std::optional<std::vector<double>> combination(const std::vector<std::vector<double>>& A,
                                               const std::vector<double>& c) {
    const size_t rows = A.size(), cols = A.empty() ? 0 : A[0].size();
    std::vector<std::vector<double>> m(rows, std::vector<double>(cols + 1));
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < cols; ++j) m[i][j] = A[i][j];
        m[i][cols] = c[i];
    }
    std::vector<size_t> pivot_col;
    size_t r = 0;
    for (size_t j = 0; j < cols && r < rows; ++j) {
        size_t best = r;
        for (size_t i = r + 1; i < rows; ++i)
            if (std::abs(m[i][j]) > std::abs(m[best][j])) best = i;
        if (std::abs(m[best][j]) < 1e-12) continue;
        std::swap(m[best], m[r]);
        for (size_t i = 0; i < rows; ++i) {
            if (i == r || m[i][j] == 0) continue;
            const double f = m[i][j] / m[r][j];
            for (size_t k = j; k <= cols; ++k) m[i][k] -= f * m[r][k];
        }
        pivot_col.push_back(j);
        ++r;
    }
    for (size_t i = r; i < rows; ++i)
        if (std::abs(m[i][cols]) > 1e-9) return std::nullopt;
    std::vector<double> nu(cols, 0);
    for (size_t k = 0; k < pivot_col.size(); ++k) nu[pivot_col[k]] = m[k][cols] / m[k][pivot_col[k]];
    // A free column (a basis species not needed) stays 0; check the solution.
    for (size_t i = 0; i < rows; ++i) {
        double s = 0;
        for (size_t j = 0; j < cols; ++j) s += A[i][j] * nu[j];
        if (std::abs(s - c[i]) > 1e-9) return std::nullopt;
    }
    for (double& v : nu)
        if (std::abs(v) < 1e-12) v = 0;
    return nu;
}

double count_of(const calc::Composition& c, const std::string& element) {
    for (const auto& [e, n] : c.elements)
        if (e == element) return n;
    return 0;
}

std::vector<double> grid(double from, double to, int n) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = i == n - 1 ? to : from + (to - from) * i / (n - 1);
    return v;
}

struct AxisNames {
    std::string name, label;
};
AxisNames axis_names(const AxisRequest& a) {
    switch (a.kind) {
    case AxisKind::Ph: return {"pH", "pH"};
    case AxisKind::Eh: return {"Eh(V)", "Eh (V)"};
    case AxisKind::Pe: return {"pe", "pe"};
    case AxisKind::T: return {"T(C)", "T (°C)"};
    case AxisKind::LogActivity: {
        const bool gas = a.species.size() > 3 && a.species.compare(a.species.size() - 3, 3, "(g)") == 0;
        return {std::string(gas ? "logf" : "loga") + a.species, std::string(gas ? "log f " : "log a ") + a.species};
    }
    }
    return {};
}

}  // namespace

AxisRequest parse_axis(std::string_view text, const char* option) {
    const std::string t = trimmed(text);
    const size_t eq = t.rfind('=');
    const size_t colon = eq == std::string::npos ? std::string::npos : t.find(':', eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos || t.find(':', colon + 1) != std::string::npos)
        throw CalcError(Fault::BadInput, std::string(option) + " " + t +
                                             ": give the axis as NAME=FROM:TO (pH, Eh, pe, T or a basis species)");
    const std::string name = trimmed(std::string_view(t).substr(0, eq));
    const std::optional<double> from = calc::read_number(trimmed(std::string_view(t).substr(eq + 1, colon - eq - 1)));
    const std::optional<double> to = calc::read_number(trimmed(std::string_view(t).substr(colon + 1)));
    if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to) || *from == *to)
        throw CalcError(Fault::BadInput, std::string(option) + " " + t + ": FROM and TO are two different numbers");
    AxisRequest a;
    a.from = *from;
    a.to = *to;
    if (name == "pH") a.kind = AxisKind::Ph;
    else if (name == "Eh") a.kind = AxisKind::Eh;
    else if (name == "pe") a.kind = AxisKind::Pe;
    else if (name == "T") a.kind = AxisKind::T;
    else {
        a.kind = AxisKind::LogActivity;
        a.species = name;
    }
    return a;
}

formats::PredominanceDiagram compute_diagram(const DiagramRequest& request, const calc::ReadFile& read_file) {
    const calc::LoadedCatalogue loaded = calc::load_catalogue(request.catalogue, {}, read_file, request.sets);
    return compute_diagram(request, loaded, read_file);
}

formats::PredominanceDiagram compute_diagram(const DiagramRequest& r, const calc::LoadedCatalogue& loaded,
                                             const calc::ReadFile& read_file) {
    const formats::Catalogue& catalogue = loaded.catalogue;
    for (const auto& [n, option] : {std::pair{r.nx, "x"}, std::pair{r.ny, "y"}})
        if (n < 2 || n > kMostGridPoints)
            throw CalcError(Fault::BadInput, std::string("--grid: ") + option + " takes 2 to " +
                                                 std::to_string(kMostGridPoints) + " points, not " + std::to_string(n));
    if (r.basis.empty()) throw CalcError(Fault::BadInput, "--basis: no basis given");

    // The basis, each species once, with its composition.
    std::vector<calc::ResolvedSpecies> basis;
    std::vector<std::string> basis_names;
    Faults faults;
    for (const std::string& name : r.basis) {
        try {
            calc::ResolvedSpecies b = calc::resolve_species(catalogue, name);
            for (const calc::ResolvedSpecies& seen : basis)
                if (seen.kind == b.kind && seen.species == b.species)
                    throw CalcError(Fault::BadInput, "--basis: " + name + " is there twice");
            basis.push_back(std::move(b));
            basis_names.push_back(name);
        } catch (const CalcError& e) {
            faults.all.push_back(e);
        }
    }
    faults.throw_if_any();
    // Rows of the element matrix: the basis elements and the charge.
    std::vector<std::string> elements;
    for (const calc::ResolvedSpecies& b : basis)
        for (const auto& [e, n] : b.composition.elements)
            if (std::find(elements.begin(), elements.end(), e) == elements.end()) elements.push_back(e);
    auto column = [&](const calc::Composition& c) {
        std::vector<double> v;
        for (const std::string& e : elements) v.push_back(count_of(c, e));
        v.push_back(c.charge);
        return v;
    };
    std::vector<std::vector<double>> A(elements.size() + 1, std::vector<double>(basis.size()));
    for (size_t j = 0; j < basis.size(); ++j) {
        const std::vector<double> v = column(basis[j].composition);
        for (size_t i = 0; i < v.size(); ++i) A[i][j] = v[i];
    }

    // The balanced element: of --balance, or of the first basis species
    // holding an element other than H and O.
    std::string balanced;
    auto element_of = [&](const calc::ResolvedSpecies& b) -> std::string {
        for (const auto& [e, n] : b.composition.elements)
            if (e != "H" && e != "O") return e;
        return "";
    };
    if (!r.balance.empty()) {
        size_t k = 0;
        while (k < basis.size() && basis_names[k] != r.balance) ++k;
        if (k == basis.size()) throw CalcError(Fault::BadInput, "--balance " + r.balance + ": not a basis species");
        balanced = element_of(basis[k]);
        if (balanced.empty()) throw CalcError(Fault::BadInput, "--balance " + r.balance + ": holds only H and O");
    } else {
        for (const calc::ResolvedSpecies& b : basis)
            if (balanced.empty()) balanced = element_of(b);
        if (balanced.empty())
            throw CalcError(Fault::BadInput, "--basis: no species holds an element other than H and O to balance");
    }

    // The candidates.
    std::vector<calc::ResolvedSpecies> candidates;
    std::vector<std::string> candidate_names;
    auto outside = [&](const calc::Composition& c) -> std::string {
        for (const auto& [e, n] : c.elements)
            if (std::find(elements.begin(), elements.end(), e) == elements.end()) return e;
        return "";
    };
    if (r.all_of_elements) {
        for (const formats::Species& s : catalogue.species()) {
            if (s.phase() > 1 || !catalogue.computable(s) || !calc::model_kind_of(s) || s.name == "e-") continue;
            const formats::FormulaResult& f = catalogue.formula(s);
            if (!f.ok()) continue;
            const calc::Composition c{f.formula.elements, f.formula.charge};
            if (!outside(c).empty() || count_of(c, balanced) <= 0) continue;
            const std::string key = s.name + "(" + formats::state_suffix(s) + ")";
            calc::ResolvedSpecies x;
            try {
                x = calc::resolve_species(catalogue, key);
            } catch (const CalcError&) {
                continue;
            }
            if (!x.unsupported.empty()) continue;
            candidates.push_back(std::move(x));
            candidate_names.push_back(candidates.back().shown);
        }
        if (candidates.empty())
            throw CalcError(Fault::BadSpecies, "--elements: the catalogue has no species of the basis elements with " + balanced);
    } else {
        if (r.species.empty()) throw CalcError(Fault::BadInput, "--species: no candidate given (or --elements)");
        // The compilation's names may hold a comma (albite,high).
        for (const std::string& name : calc::joined_comma_names(catalogue, r.species)) {
            try {
                calc::ResolvedSpecies c = calc::resolve_species(catalogue, name);
                const std::string e = outside(c.composition);
                if (!e.empty())
                    throw CalcError(Fault::BadSpecies, name + ": holds " + e + ", which no basis species brings");
                if (count_of(c.composition, balanced) <= 0)
                    throw CalcError(Fault::BadSpecies, name + ": holds no " + balanced + ", the balanced element");
                candidates.push_back(std::move(c));
                candidate_names.push_back(name);
            } catch (const CalcError& e) {
                faults.all.push_back(e);
            }
        }
        faults.throw_if_any();
    }
    // Each candidate's formation from the basis: candidate = sum nu_j basis_j.
    std::vector<std::vector<double>> nu;
    for (size_t c = 0; c < candidates.size(); ++c) {
        const std::optional<std::vector<double>> v = combination(A, column(candidates[c].composition));
        if (!v) throw CalcError(Fault::BadSpecies, candidate_names[c] + ": cannot be written from the basis species");
        nu.push_back(*v);
    }

    // The axes: each a basis variable, not twice.
    auto basis_index = [&](auto&& pred) -> int {
        for (size_t j = 0; j < basis.size(); ++j)
            if (pred(basis[j])) return int(j);
        return -1;
    };
    const int proton = basis_index(is_proton), electron = basis_index(is_electron);
    auto axis_basis = [&](const AxisRequest& a, const char* option) -> int {
        switch (a.kind) {
        case AxisKind::Ph:
            if (proton < 0) throw CalcError(Fault::BadInput, std::string(option) + " pH: H+ is not in the basis");
            return proton;
        case AxisKind::Eh:
        case AxisKind::Pe:
            if (electron < 0)
                throw CalcError(Fault::BadInput, std::string(option) + (a.kind == AxisKind::Eh ? " Eh" : " pe") +
                                                     ": e- is not in the basis");
            return electron;
        case AxisKind::T: return -1;
        case AxisKind::LogActivity: {
            for (size_t j = 0; j < basis.size(); ++j)
                if (basis_names[j] == a.species) {
                    if (is_water(basis[j]))
                        throw CalcError(Fault::BadInput, std::string(option) + " " + a.species +
                                                             ": water's activity is 1, not an axis");
                    return int(j);
                }
            throw CalcError(Fault::BadInput, std::string(option) + " " + a.species +
                                                 ": not a basis variable (pH, Eh, pe, T or a basis species as named in --basis)");
        }
        }
        return -1;
    };
    const int x_basis = axis_basis(r.x, "-x"), y_basis = axis_basis(r.y, "-y");
    const bool x_T = r.x.kind == AxisKind::T, y_T = r.y.kind == AxisKind::T;
    const bool same = (x_T && y_T) || (x_basis >= 0 && x_basis == y_basis);
    if (same) throw CalcError(Fault::BadInput, "-x and -y: one variable on both axes");
    if ((x_T || y_T) && r.P.psat)
        throw CalcError(Fault::BadInput, "-P psat: a temperature axis takes -P as a pressure (bar)");

    // Temperatures: the axis's, or the one of -T.
    const std::vector<double> xs = grid(r.x.from, r.x.to, r.nx), ys = grid(r.y.from, r.y.to, r.ny);
    std::vector<calc::Temperature> temperatures;
    if (x_T || y_T)
        for (double t : x_T ? xs : ys) temperatures.push_back({t, t + 273.15});
    else
        temperatures.push_back(r.T);

    // log K of each formation at each temperature, by the calculator.
    calc::CalcRequest cr;
    for (const std::string& n : basis_names) cr.species.push_back(n);
    for (const calc::ResolvedSpecies& c : candidates) cr.species.push_back(c.shown);
    const bool water_lines = electron >= 0 && proton >= 0 &&
                             ((r.x.kind == AxisKind::Ph && (r.y.kind == AxisKind::Eh || r.y.kind == AxisKind::Pe)));
    if (water_lines) cr.species.push_back("O2(g)");
    cr.temperatures = temperatures;
    cr.pressures = {r.P};
    cr.temperatures_given = cr.pressures_given = true;  // a water file's records: those of these points
    cr.water = r.water;
    cr.sets = r.sets;
    const calc::PreparedCalculation p = calc::prepare_calculation(cr, loaded, read_file);
    for (const std::string& u : p.unsupported) faults.all.emplace_back(Fault::BadSpecies, u);
    faults.throw_if_any();
    for (const calc::GridPoint& g : p.points)
        if (!g.water || g.flags.has(calc::Flag::Vapour) || g.flags.has(calc::Flag::NoPsat) ||
            g.flags.has(calc::Flag::LowDensity))
            throw CalcError(Fault::BadInput, "the water model gives no liquid water at " + calc::shortest(g.T_C) +
                                                 " C, " + (std::isfinite(g.P) ? calc::shortest(g.P) + " bar" : "psat") +
                                                 " (" + g.flags.text() + ")");
    auto index_of = [&](size_t k) { return p.subjects[k].terms[0].second; };
    std::vector<calc::Subject> subjects;
    for (size_t c = 0; c < candidates.size(); ++c) {
        calc::Subject s{{{1.0, index_of(basis.size() + c)}}};
        for (size_t j = 0; j < basis.size(); ++j)
            if (nu[c][j] != 0) s.terms.push_back({-nu[c][j], index_of(j)});
        subjects.push_back(std::move(s));
    }
    if (water_lines) {  // 2 H2O = O2(g) + 4 H+ + 4 e-
        calc::Subject o2{{{1.0, index_of(basis.size() + candidates.size())}, {4.0, index_of(size_t(proton))},
                          {4.0, index_of(size_t(electron))}}};
        const int w = basis_index(is_water);
        if (w < 0) throw CalcError(Fault::BadInput, "--basis: H2O is needed for the water lines of an Eh-pH diagram");
        o2.terms.push_back({-2.0, index_of(size_t(w))});
        subjects.push_back(std::move(o2));
    }
    const size_t nT = p.points.size();
    std::vector<std::vector<double>> logK(subjects.size(), std::vector<double>(nT, NAN));
    std::vector<double> T_K(nT), P_bar(nT);
    for (size_t k = 0; k < nT; ++k) {
        T_K[k] = p.points[k].T;
        P_bar[k] = p.points[k].P;
    }
    // The rows come subjects outer, points inner.
    size_t row_index = 0;
    calc::compute_rows(p.species, subjects, false, p.points, p.born, [&](const calc::ResultRow& row) {
        logK[size_t(row.subject)][row_index++ % nT] = row.logK;
    });

    // Activities: the basis species' (0 unless given; water 1), the
    // candidates' own (aqueous: aq= or their own; minerals 1; gases their
    // fugacity).
    std::map<std::string, double> given(r.activities.begin(), r.activities.end());
    std::set<std::string> used;
    auto activity_of = [&](const std::string& name, const calc::ResolvedSpecies& s, bool candidate) {
        if (auto it = given.find(name); it != given.end()) {
            used.insert(name);
            return it->second;
        }
        if (candidate && s.species && s.species->state == "aq" && r.aqueous_log_activity) return *r.aqueous_log_activity;
        return 0.0;
    };
    std::vector<double> la_basis(basis.size());
    for (size_t j = 0; j < basis.size(); ++j) la_basis[j] = is_water(basis[j]) ? 0 : activity_of(basis_names[j], basis[j], false);
    std::vector<double> la_cand(candidates.size()), per(candidates.size());
    for (size_t c = 0; c < candidates.size(); ++c) {
        const bool solid = candidates[c].species && candidates[c].species->is_solid();
        la_cand[c] = solid ? 0 : activity_of(candidate_names[c], candidates[c], true);
        per[c] = count_of(candidates[c].composition, balanced);
    }
    for (const auto& [name, v] : r.activities)
        if (!used.count(name))
            throw CalcError(Fault::BadInput, "--activity " + name + ": neither a basis species nor a candidate (as named)");

    formats::PredominanceDiagram d;
    d.x = {axis_names(r.x).name, axis_names(r.x).label, xs};
    d.y = {axis_names(r.y).name, axis_names(r.y).label, ys};
    d.names = candidate_names;
    d.field.assign(xs.size() * ys.size(), -1);
    std::vector<double> la = la_basis;
    for (size_t j = 0; j < ys.size(); ++j) {
        for (size_t i = 0; i < xs.size(); ++i) {
            const size_t t = x_T ? i : y_T ? j : 0;
            auto set_axis = [&](const AxisRequest& a, int b, double v) {
                if (b < 0) return;
                switch (a.kind) {
                case AxisKind::Ph: la[size_t(b)] = -v; break;
                case AxisKind::Eh: la[size_t(b)] = -v * pe_per_volt(T_K[t]); break;
                case AxisKind::Pe: la[size_t(b)] = -v; break;
                default: la[size_t(b)] = v; break;
                }
            };
            set_axis(r.x, x_basis, xs[i]);
            set_axis(r.y, y_basis, ys[j]);
            int best = -1;
            double best_score = -std::numeric_limits<double>::infinity();
            for (size_t c = 0; c < candidates.size(); ++c) {
                const double k = logK[c][t];
                if (!std::isfinite(k)) continue;
                double a = k - la_cand[c];
                for (size_t b = 0; b < basis.size(); ++b) a += nu[c][b] * la[b];
                const double score = a / per[c];
                if (score > best_score) {
                    best_score = score;
                    best = int(c);
                }
            }
            d.field[j * xs.size() + i] = best;
        }
    }

    // The stability limits of water at 1 bar of O2 and of H2, on Eh-pH and
    // pe-pH: pe = -pH - log K(O2)/4 and pe = -pH (H+ + e- = 1/2 H2(g) has
    // log K 0 by the electron's convention).
    if (water_lines) {
        const double k = logK.back()[0];
        const double scale = r.y.kind == AxisKind::Eh ? 1 / pe_per_volt(T_K[0]) : 1;
        d.lines.push_back({"O2 / H2O (1 bar)", -k / 4 * scale, -scale});
        d.lines.push_back({"H2O / H2 (1 bar)", 0, -scale});
    }

    // The title: the system, T and P, the water model, the activities.
    std::vector<std::string> system;
    for (const std::string& e : elements)
        if (e != "H" && e != "O") system.push_back(e);
    system.push_back("O");
    system.push_back("H");
    std::string sys;
    for (const std::string& e : system) sys += (sys.empty() ? "" : "-") + e;
    d.title.push_back(sys + " (balanced on " + balanced + ")");
    std::string tp = x_T || y_T ? "T " + calc::shortest(temperatures.front().celsius) + "-" +
                                      calc::shortest(temperatures.back().celsius) + " °C"
                                : calc::shortest(r.T.celsius) + " °C";
    char psat[32];
    std::snprintf(psat, sizeof psat, "%.4g", P_bar[0]);
    tp += ", " + (r.P.psat ? "psat (" + std::string(psat) + " bar)" : calc::shortest(r.P.bar) + " bar");
    tp += "; water: " + r.water + "; minerals: " + formats::mineral_data_name(r.sets.minerals) +
          "; dissolved gases: " + formats::nonelectrolytes_name(r.sets.nonelectrolytes);
    d.title.push_back(tp);
    std::string act = "log a:";
    if (r.aqueous_log_activity) act += " aqueous candidates " + calc::shortest(*r.aqueous_log_activity) + ";";
    for (const auto& [name, v] : r.activities) act += " " + name + " " + calc::shortest(v) + ";";
    act += " minerals 0 (pure), water 0, others 0";
    d.title.push_back(act);
    return d;
}

}  // namespace qelt::diagram
