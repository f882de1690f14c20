#include "formats/species_table.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "formats/exact_decimal.hpp"

namespace qelt::formats {

const std::vector<std::string> kSpeciesColumns = {
    "name", "abbrv", "formula", "state", "model", "ref1", "ref2", "date", "source_units",
    "G(cal/mol)", "H(cal/mol)", "S(cal/(mol K))", "Cp(cal/(mol K))", "V(cm3/mol)",
    "a1(cal/(mol bar))", "a2(cal/mol)", "a3(cal K/(mol bar))", "a4(cal K/mol)", "c1(cal/(mol K))",
    "c2(cal K/mol)", "omega(cal/mol)", "z",
    "a(cal/(mol K))", "b(cal/(mol K2))", "c(cal K/mol)", "d(cal/(mol K0.5))", "e(cal/(mol K3))",
    "f(cal/(mol K^(1+lambda)))", "lambda",
    "T_transition(K)", "T_stability(K)", "T_cp_limit(K)", "status"};

const std::vector<std::string> kBermanColumns = {
    "G_Berman(J/mol)", "H_Berman(J/mol)", "S_Berman(J/(mol K))", "V_Berman(J/bar)",
    "k0(J/(mol K))", "k1(J/(mol K0.5))", "k2(J K/mol)", "k3(J K2/mol)", "k4(J/mol)", "k5(J/(mol K2))",
    "k6(J/(mol K3))", "v1(1/K)", "v2(1/K2)", "v3(1/bar)", "v4(1/bar2)",
    "T_lambda(K)", "T_ref(K)", "dTdP(K/bar)", "l1(J0.5/(mol0.5 K))", "l2(J0.5/(mol0.5 K2))", "DtH(J/mol)",
    "T_max(K)", "T_min(K)", "d0(J/(mol K))", "d1(J/(mol K0.5))", "d2(J K/mol)", "d3(J/(mol K2))",
    "d4(J/(mol K3))", "Vad(bar)"};

const std::vector<std::string> kAdColumns = {"xi", "a_AD(cm3/g)", "b_AD(cm3 K0.5/g)"};

namespace {

// The Berman parameters in the order of kBermanColumns.
std::vector<double*> berman_fields(physics::BermanParams& b) {
    std::vector<double*> f = {&b.G, &b.H, &b.S, &b.V};
    for (double& k : b.k) f.push_back(&k);
    for (double* v : {&b.v1, &b.v2, &b.v3, &b.v4, &b.T_lambda, &b.T_ref, &b.dTdP, &b.l1, &b.l2, &b.DtH, &b.T_max,
                      &b.T_min})
        f.push_back(v);
    for (double& d : b.d) f.push_back(&d);
    f.push_back(&b.Vad);
    return f;
}

const std::vector<std::string> kObigtColumns = {
    "name", "abbrv", "formula", "state", "ref1", "ref2", "date", "model", "E_units", "G", "H",
    "S", "Cp", "V", "a1.a", "a2.b", "a3.c", "a4.d", "c1.e", "c2.f", "omega.lambda", "z.T"};

std::string text_or_empty(const std::string& cell, bool na_is_empty) {
    return na_is_empty && cell == "NA" ? std::string() : cell;
}

void check_state(const Species& s, const CsvTable& t, const CsvRow& row) {
    if (s.name.empty()) throw FormatError(t.where(row, "name") + ": the name is empty");
    if (!is_known_state(s.state))
        throw FormatError(t.where(row, "state") + ": \"" + s.state + "\" is not a state (aq, gas, liq, cr, cr2, ...)");
    if (s.model == Model::Hkf && s.state != "aq")
        throw FormatError(t.where(row, "model") + ": the HKF model is for aqueous species, and the state is " + s.state);
    if (s.model == Model::Cgl && s.state == "aq")
        throw FormatError(t.where(row, "model") + ": the CGL model is for solids, liquids and gases, and the state is aq");
    if (s.model == Model::Berman && s.state != "cr")
        throw FormatError(t.where(row, "model") + ": the Berman model is for minerals (state cr), and the state is " +
                          s.state);
    if (s.model == Model::Ad && s.state != "aq")
        throw FormatError(t.where(row, "model") + ": the AD model is for aqueous species, and the state is " + s.state);
    if (s.model == Model::WaterVapour && (s.state != "gas" || s.formula != "H2O"))
        throw FormatError(t.where(row, "model") + ": the " + kWaterVapourModel +
                          " model is for H2O as a gas, and the row is " + s.formula + ", " + s.state);
}

Model model_of(const std::string& name) {
    if (name == "HKF") return Model::Hkf;
    if (name == "CGL") return Model::Cgl;
    if (name == kWaterVapourModel) return Model::WaterVapour;
    if (name == kBermanModel) return Model::Berman;
    if (name == kAdModel) return Model::Ad;
    return Model::Other;
}

}  // namespace

std::vector<Species> read_obigt_table(std::string_view text, const std::string& file) {
    CsvTable t(text, file, kObigtColumns, {"name", "formula", "state", "model"});
    int col[22];
    for (size_t k = 0; k < kObigtColumns.size(); ++k) col[k] = t.column(kObigtColumns[k]);
    enum { kName, kAbbrv, kFormula, kState, kRef1, kRef2, kDate, kModel, kUnits, kG, kH, kS, kCp, kV,
           kA1, kA2, kA3, kA4, kC1, kC2, kOmega, kZT };
    std::vector<Species> out;
    out.reserve(t.rows().size());
    for (const CsvRow* row : t.rows()) {
        Species s;
        s.name = t.cell(*row, col[kName]);
        s.abbrv = text_or_empty(t.cell(*row, col[kAbbrv]), true);
        s.formula = t.cell(*row, col[kFormula]);
        s.state = t.cell(*row, col[kState]);
        s.ref1 = text_or_empty(t.cell(*row, col[kRef1]), true);
        s.ref2 = text_or_empty(t.cell(*row, col[kRef2]), true);
        s.date = text_or_empty(t.cell(*row, col[kDate]), true);
        s.model_name = t.cell(*row, col[kModel]);
        s.model = model_of(s.model_name);
        s.origin = t.where(*row);
        std::string units = text_or_empty(t.cell(*row, col[kUnits]), true);
        if (units.empty()) units = "cal";
        if (units != "cal" && units != "J")
            throw FormatError(t.where(*row, "E_units") + ": \"" + units + "\" is neither cal nor J");
        s.source_units = units;
        check_state(s, t, *row);

        // energy: the value is in E_units and becomes calories.
        auto value = [&](int k, int power, bool energy) -> std::optional<double> {
            const std::string& cell = t.cell(*row, col[k]);
            if (cell.empty() || cell == "NA") return std::nullopt;
            std::optional<double> v = energy && units == "J" ? exact_decimal_joules_as_calories(cell, power)
                                                              : exact_decimal(cell, power);
            if (!v) throw FormatError(t.where(*row, kObigtColumns[size_t(k)]) + ": \"" + cell + "\" is not a number");
            return v;
        };
        s.G = value(kG, 0, true);
        s.H = value(kH, 0, true);
        s.S = value(kS, 0, true);
        s.Cp = value(kCp, 0, true);
        s.V = value(kV, 0, false);
        if (s.model == Model::Hkf) {
            s.hkf.a1 = value(kA1, -1, true);
            s.hkf.a2 = value(kA2, 2, true);
            s.hkf.a3 = value(kA3, 0, true);
            s.hkf.a4 = value(kA4, 4, true);
            s.hkf.c1 = value(kC1, 0, true);
            s.hkf.c2 = value(kC2, 4, true);
            s.hkf.omega = value(kOmega, 5, true);
            s.hkf.z = value(kZT, 0, false);
        } else if (s.model == Model::Ad) {
            // a (cm3/g), b (cm3 K^0.5/g) and xi: no energies, whatever E_units says.
            const std::optional<double> a = value(kA1, 0, false), b = value(kA2, 0, false), xi = value(kA3, 0, false);
            if (!a || !b || !xi)
                throw FormatError(t.where(*row, !a ? "a1.a" : !b ? "a2.b" : "a3.c") +
                                  ": an AD row needs a, b and xi (a1.a, a2.b, a3.c)");
            s.ad = {*xi, *a, *b};
        } else if (s.model == Model::Cgl) {
            s.cgl.a = value(kA1, 0, true);
            s.cgl.b = value(kA2, 0, true);
            s.cgl.c = value(kA3, 0, true);
            s.cgl.d = value(kA4, 0, true);
            s.cgl.e = value(kC1, 0, true);
            s.cgl.f = value(kC2, 0, true);
            s.cgl.lambda = value(kOmega, 0, false);
            std::optional<double> zT = value(kZT, 0, false);
            if (zT && *zT > 0) {
                s.T_max = zT;
                s.limit = Limit::Upper;  // a transition or the limit of stability: the catalogue decides
            } else if (zT && *zT < 0) {
                s.T_max = -*zT;
                s.limit = Limit::CpLimit;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Species> read_species_table(std::string_view text, const std::string& file) {
    std::vector<std::string> known = kSpeciesColumns;
    known.insert(known.end(), kBermanColumns.begin(), kBermanColumns.end());
    known.insert(known.end(), kAdColumns.begin(), kAdColumns.end());
    CsvTable t(text, file, known, {"name", "formula", "state", "model"});
    std::vector<int> berman_col, ad_col;
    for (const std::string& c : kBermanColumns) berman_col.push_back(t.column(c));
    for (const std::string& c : kAdColumns) ad_col.push_back(t.column(c));
    const size_t n = kSpeciesColumns.size();
    std::vector<int> col(n);
    for (size_t k = 0; k < n; ++k) col[k] = t.column(kSpeciesColumns[k]);
    enum { kName, kAbbrv, kFormula, kState, kModel, kRef1, kRef2, kDate, kUnits, kG, kH, kS, kCp, kV,
           kHkfFirst = 14, kCglFirst = 22, kLimitFirst = 29, kStatus = 32 };
    std::vector<Species> out;
    out.reserve(t.rows().size());
    for (const CsvRow* row : t.rows()) {
        Species s;
        s.name = t.cell(*row, col[kName]);
        s.abbrv = t.cell(*row, col[kAbbrv]);
        s.formula = t.cell(*row, col[kFormula]);
        s.state = t.cell(*row, col[kState]);
        s.ref1 = t.cell(*row, col[kRef1]);
        s.ref2 = t.cell(*row, col[kRef2]);
        s.date = t.cell(*row, col[kDate]);
        s.model_name = t.cell(*row, col[kModel]);
        s.model = model_of(s.model_name);
        s.origin = t.where(*row);
        s.source_units = t.cell(*row, col[kUnits]);
        if (s.source_units.empty()) s.source_units = "cal";
        if (s.source_units != "cal" && s.source_units != "J")
            throw FormatError(t.where(*row, "source_units") + ": \"" + s.source_units + "\" is neither cal nor J");
        check_state(s, t, *row);

        auto value = [&](size_t k) -> std::optional<double> {
            const std::string& cell = t.cell(*row, col[k]);
            if (cell.empty()) return std::nullopt;
            std::optional<double> v = exact_decimal(cell);
            if (!v) throw FormatError(t.where(*row, kSpeciesColumns[k]) + ": \"" + cell + "\" is not a number");
            return v;
        };
        // A value in the columns of another model is an error, not silently dropped.
        auto none = [&](size_t first, size_t last, const char* why) {
            for (size_t k = first; k < last; ++k)
                if (!t.cell(*row, col[k]).empty())
                    throw FormatError(t.where(*row, kSpeciesColumns[k]) + ": a value in a column " + why);
        };
        s.G = value(kG);
        s.H = value(kH);
        s.S = value(kS);
        s.Cp = value(kCp);
        s.V = value(kV);
        if (s.model == Model::Hkf) {
            none(kCglFirst, kStatus, "of the CGL model in an HKF row");
            std::optional<double>* p[] = {&s.hkf.a1, &s.hkf.a2, &s.hkf.a3, &s.hkf.a4,
                                          &s.hkf.c1, &s.hkf.c2, &s.hkf.omega, &s.hkf.z};
            for (size_t k = 0; k < 8; ++k) *p[k] = value(kHkfFirst + k);
        } else if (s.model == Model::Cgl) {
            none(kHkfFirst, kCglFirst, "of the HKF model in a CGL row");
            std::optional<double>* p[] = {&s.cgl.a, &s.cgl.b, &s.cgl.c, &s.cgl.d,
                                          &s.cgl.e, &s.cgl.f, &s.cgl.lambda};
            for (size_t k = 0; k < 7; ++k) *p[k] = value(kCglFirst + k);
            const Limit kinds[3] = {Limit::Transition, Limit::Stability, Limit::CpLimit};
            for (size_t k = 0; k < 3; ++k) {
                std::optional<double> T = value(kLimitFirst + k);
                if (!T) continue;
                if (s.T_max)
                    throw FormatError(t.where(*row, kSpeciesColumns[kLimitFirst + k]) +
                                      ": a row has one upper temperature, and this is its second");
                if (!(*T > 0))
                    throw FormatError(t.where(*row, kSpeciesColumns[kLimitFirst + k]) +
                                      ": a temperature in K must be positive");
                s.T_max = T;
                s.limit = kinds[k];
            }
        } else {
            none(kHkfFirst, kCglFirst, "of the HKF model in a row of another model");
            none(kCglFirst, kStatus, "of the CGL model in a row of another model");
        }
        // The model columns: a value is that model's, read where the row is of it.
        auto model_values = [&](const std::vector<int>& cols, const std::vector<std::string>& names, bool mine,
                                const std::vector<double*>& into, const char* model) {
            for (size_t k = 0; k < cols.size(); ++k) {
                const std::string& cell = t.cell(*row, cols[k]);
                if (cell.empty()) continue;
                if (!mine)
                    throw FormatError(t.where(*row, names[k]) + ": a value in a column of the " + model +
                                      " model in a row of another model");
                const std::optional<double> v = exact_decimal(cell);
                if (!v) throw FormatError(t.where(*row, names[k]) + ": \"" + cell + "\" is not a number");
                *into[k] = *v;
            }
        };
        model_values(berman_col, kBermanColumns, s.model == Model::Berman, berman_fields(s.berman), "Berman");
        model_values(ad_col, kAdColumns, s.model == Model::Ad, {&s.ad.xi, &s.ad.a, &s.ad.b}, "AD");
        if (s.model == Model::Berman) {
            // The tabulated values in cal and cm3, for the catalogue's checks and lists.
            const physics::BermanParams& b = s.berman;
            for (size_t k = 1; k < 4; ++k)
                if (t.cell(*row, berman_col[k]).empty())
                    throw FormatError(t.where(*row, kBermanColumns[k]) + ": a Berman mineral needs its value here");
            // A G not given is had from H and S by the catalogue.
            if (t.cell(*row, berman_col[0]).empty())
                s.berman.G = NAN;
            else
                s.G = b.G / 4.184;
            s.H = b.H / 4.184;
            s.S = b.S / 4.184;
            s.V = b.V * 10;
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Species> read_any_species_table(std::string_view text, const std::string& file) {
    std::vector<CsvRow> rows = parse_csv(text.substr(0, text.find('\n')), file);
    const std::vector<std::string> header = rows.empty() ? std::vector<std::string>() : rows[0].fields;
    auto has = [&](const char* column) { return std::find(header.begin(), header.end(), column) != header.end(); };
    if (has("E_units") || has("z.T")) return read_obigt_table(text, file);
    if (has("source_units") || has("G(cal/mol)")) return read_species_table(text, file);
    throw FormatError(file + " line 1: neither an OBIGT header (with E_units) nor a QELT species header " +
                      "(with G(cal/mol))");
}

std::string write_species_table(const std::vector<Species>& species, const std::vector<std::string>& status,
                                ModelColumns extra) {
    std::vector<std::string> header = kSpeciesColumns;
    if (extra == ModelColumns::Berman) header.insert(header.end(), kBermanColumns.begin(), kBermanColumns.end());
    if (extra == ModelColumns::Ad) header.insert(header.end(), kAdColumns.begin(), kAdColumns.end());
    std::string out = csv_line(header);
    for (size_t i = 0; i < species.size(); ++i) {
        const Species& s = species[i];
        std::vector<std::string> f = {s.name, s.abbrv, s.formula, s.state, s.model_name, s.ref1, s.ref2, s.date,
                                      s.source_units};
        auto number = [&](const std::optional<double>& v) { f.push_back(v ? shortest_text(*v) : std::string()); };
        const bool berman = s.model == Model::Berman;
        const std::optional<double> no_value;
        number(berman ? no_value : s.G);
        number(berman ? no_value : s.H);
        number(berman ? no_value : s.S);
        number(berman ? no_value : s.Cp);
        number(berman ? no_value : s.V);
        const bool hkf = s.model == Model::Hkf, cgl = s.model == Model::Cgl;
        const std::optional<double> none;
        for (const std::optional<double>* v : {&s.hkf.a1, &s.hkf.a2, &s.hkf.a3, &s.hkf.a4, &s.hkf.c1, &s.hkf.c2,
                                               &s.hkf.omega, &s.hkf.z})
            number(hkf ? *v : none);
        for (const std::optional<double>* v : {&s.cgl.a, &s.cgl.b, &s.cgl.c, &s.cgl.d, &s.cgl.e, &s.cgl.f,
                                               &s.cgl.lambda})
            number(cgl ? *v : none);
        number(cgl && s.limit == Limit::Transition ? s.T_max : none);
        number(cgl && s.limit == Limit::Stability ? s.T_max : none);
        number(cgl && s.limit == Limit::CpLimit ? s.T_max : none);
        f.push_back(i < status.size() ? status[i] : std::string());
        if (extra == ModelColumns::Berman) {
            physics::BermanParams b = s.berman;
            const std::vector<double*> v = berman_fields(b);
            for (size_t k = 0; k < v.size(); ++k)  // a term of 0 is a term not given
                f.push_back(berman && std::isfinite(*v[k]) && (k < 4 || *v[k] != 0) ? shortest_text(*v[k])
                                                                                    : std::string());
        }
        if (extra == ModelColumns::Ad) {
            const bool ad = s.model == Model::Ad;
            for (double v : {s.ad.xi, s.ad.a, s.ad.b}) f.push_back(ad ? shortest_text(v) : std::string());
        }
        out += csv_line(f);
    }
    return out;
}

}  // namespace qelt::formats
