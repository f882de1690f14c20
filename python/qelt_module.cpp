// The Python module's compiled part, qelt._qelt: the calculator's library
// (the same request, preparation and rows as qelt-calc) called from Python,
// the points taken from numbers, arrays or the command line's texts, the rows
// returned as numpy arrays, and the calculator's errors raised as the
// package's exceptions. The parsed catalogue is kept between calls.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calculation/front_seams.hpp"
#include "calculation/calc_errors.hpp"
#include "calculation/calculation_request.hpp"
#include "calculation/number_text.hpp"
#include "calculation/point_list.hpp"
#include "calculation/result_row.hpp"
#include "databases/activity_model.hpp"
#include "databases/database_generation.hpp"
#include "databases/dbgen_errors.hpp"
#include "diagrams/predominance.hpp"

namespace py = pybind11;
using namespace qelt;
using namespace qelt::calc;

namespace {

// The package's exception classes (qelt/_errors.py): the base class, then by
// exit status (1 bad input, 2 a species), then the unbalanced reaction (whose
// exit status is 2 as well); set once at import and kept for the life of the
// interpreter.
constexpr int kUnbalancedClass = 3;
PyObject* g_errors[4] = {nullptr, nullptr, nullptr, nullptr};


using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

DoubleArray numbers_of(const py::handle& obj, const char* what) {
    DoubleArray a = DoubleArray::ensure(obj);
    if (!a) {
        PyErr_Clear();
        throw py::type_error(std::string(what) + ": a number, a sequence or array of numbers, or a text");
    }
    return a;
}

// A number as the message shows it ("nan", "-300").
std::string shown(double v) { return std::isnan(v) ? std::string("nan") : shortest(v); }

Temperature temperature_of(double v) { return checked_temperature(v, false, shown(v)); }

Pressure pressure_of(double v) { return checked_pressure(v, shown(v)); }

// A number in degC, a sequence or array of them, or the command line's text.
std::vector<Temperature> temperatures_of(const py::handle& obj) {
    if (py::isinstance<py::str>(obj)) return parse_temperatures(obj.cast<std::string>());
    const DoubleArray a = numbers_of(obj, "T");
    std::vector<Temperature> out(size_t(a.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = temperature_of(a.data()[i]);
    return out;
}

// A number in bar, a sequence or array of them, or the command line's text.
std::vector<Pressure> pressures_of(const py::handle& obj) {
    if (py::isinstance<py::str>(obj)) return parse_pressures(obj.cast<std::string>());
    const DoubleArray a = numbers_of(obj, "P");
    std::vector<Pressure> out(size_t(a.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = pressure_of(a.data()[i]);
    return out;
}

// Pairs (T, P): an (n, 2) array of numbers, or a sequence of pairs whose
// items are numbers or texts of one value each ("psat", "1kbar", "300K").
std::vector<std::pair<Temperature, Pressure>> points_of(const py::handle& obj) {
    std::vector<std::pair<Temperature, Pressure>> out;
    if (!py::isinstance<py::str>(obj)) {
        DoubleArray a = DoubleArray::ensure(obj);
        if (a) {
            if (a.size() == 0) return out;
            if (a.ndim() != 2 || a.shape(1) != 2)
                throw CalcError(Fault::BadInput, "points: a sequence of (T, P) pairs or an array of shape (n, 2)");
            const double* v = a.data();
            for (py::ssize_t i = 0; i < a.shape(0); ++i)
                out.push_back({temperature_of(v[2 * i]), pressure_of(v[2 * i + 1])});
            return out;
        }
        PyErr_Clear();
    }
    if (py::isinstance<py::str>(obj) || !py::isinstance<py::sequence>(obj))
        throw CalcError(Fault::BadInput, "points: a sequence of (T, P) pairs or an array of shape (n, 2)");
    for (const py::handle item : obj) {
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(item);
        if (py::isinstance<py::str>(item) || !py::isinstance<py::sequence>(item) || pair.size() != 2)
            throw CalcError(Fault::BadInput, "points: each point is a pair (T, P)");
        const std::vector<Temperature> t = temperatures_of(pair[0]);
        const std::vector<Pressure> p = pressures_of(pair[1]);
        if (t.size() != 1 || p.size() != 1)
            throw CalcError(Fault::BadInput, "points: each point is one temperature and one pressure");
        out.push_back({t[0], p[0]});
    }
    return out;
}

// The parsed catalogue of a folder with the user's files: the folder's read
// once, the user's files read again whenever one of them changes (its size,
// time of last change or inode), as they are while one writes them.
struct CatalogueKey {
    std::string folder;
    std::vector<std::string> add;
    formats::ModelSets sets;
    std::vector<std::array<long long, 4>> stamps;  // of the add files; -1 when absent
    bool operator==(const CatalogueKey&) const = default;
};

CatalogueKey key_of(const std::string& folder, const std::vector<std::string>& add, const formats::ModelSets& sets) {
    CatalogueKey key{folder, add, sets, {}};
    for (const std::string& f : add) {
        struct stat st;
        if (::stat(f.c_str(), &st) != 0)
            key.stamps.push_back({-1, -1, -1, -1});
        else
            key.stamps.push_back({(long long)st.st_size, (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec,
                                  (long long)st.st_ino});
    }
    return key;
}

// The model sets of mineral_data= and aqueous_nonelectrolytes=, as the
// programs' --mineral-data and --aqueous-nonelectrolytes take them.
formats::ModelSets sets_of(const std::string& minerals, const std::string& nonelectrolytes) {
    const std::optional<formats::MineralData> m = formats::mineral_data_named(minerals);
    if (!m) throw CalcError(Fault::BadInput, "mineral_data=" + minerals + ": berman or hkf78");
    const std::optional<formats::Nonelectrolytes> n = formats::nonelectrolytes_named(nonelectrolytes);
    if (!n) throw CalcError(Fault::BadInput, "aqueous_nonelectrolytes=" + nonelectrolytes + ": hkf or ad");
    return {*m, *n};
}

std::shared_ptr<const LoadedCatalogue> catalogue_for(const std::string& folder, const std::vector<std::string>& add,
                                                     const formats::ModelSets& sets) {
    static std::mutex mutex;
    static CatalogueKey cached_key;
    static std::shared_ptr<const LoadedCatalogue> cached;
    CatalogueKey key = key_of(folder, add, sets);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (cached && key == cached_key) return cached;
    }
    auto loaded = std::make_shared<const LoadedCatalogue>(load_catalogue(folder, add, read_file_text, sets));
    std::lock_guard<std::mutex> lock(mutex);
    cached_key = std::move(key);
    cached = loaded;
    return loaded;
}

py::list species_infos(const std::vector<SpeciesInfo>& infos) {
    py::list out;
    for (const SpeciesInfo& s : infos) {
        py::dict d;
        d["name"] = s.name;
        d["state"] = s.state;
        d["formula"] = s.formula;
        d["model"] = s.model;
        d["references"] = s.references;
        out.append(d);
    }
    return out;
}

py::array_t<double> array_of(const std::vector<double>& v) {
    py::array_t<double> a(py::ssize_t(v.size()));
    std::copy(v.begin(), v.end(), a.mutable_data());
    return a;
}

// An object array of texts[index[i]], each text one Python string.
py::array texts_of(const std::vector<int>& index, const std::vector<std::string>& texts) {
    std::vector<py::str> made;
    for (const std::string& t : texts) made.emplace_back(t);
    py::array a(py::dtype("O"), py::array::ShapeContainer{py::ssize_t(index.size())});
    PyObject** out = static_cast<PyObject**>(a.mutable_data());
    for (size_t i = 0; i < index.size(); ++i) {
        PyObject* o = made[size_t(index[i])].ptr();
        Py_INCREF(o);
        out[i] = o;
    }
    return a;
}

// qelt.reaction and qelt.species: the columns and what comes before them.
py::tuple compute(const std::vector<std::string>& subjects, bool species_mode, bool several, const py::object& T,
                 const py::object& P, const py::object& points, const std::string& water,
                 const std::string& catalogue, const std::vector<std::string>& add, bool unbalanced,
                 const std::string& units, const std::string& mineral_data, const std::string& nonelectrolytes) {
    if (units != "J" && units != "cal") throw CalcError(Fault::BadInput, "--units: \"" + units + "\": J or cal");
    const double energy = units == "J" ? kJoulesPerCalorie : 1.0;
    CalcRequest request;
    if (species_mode)
        request.species = subjects;
    else
        for (const std::string& e : subjects) request.equations.push_back({e, ""});
    if (!points.is_none()) {
        if (!T.is_none() || !P.is_none()) throw CalcError(Fault::BadInput, "points: in place of T and P, not with them");
        request.points = points_of(points);
        if (request.points.empty()) throw CalcError(Fault::BadInput, "points: no point");
    } else {
        request.temperatures_given = !T.is_none();
        request.pressures_given = !P.is_none();
        request.temperatures = T.is_none() ? parse_temperatures(kDefaultTemperatures) : temperatures_of(T);
        request.pressures = P.is_none() ? parse_pressures(kDefaultPressures) : pressures_of(P);
    }
    request.water = water;
    request.catalogue = catalogue;
    request.add = add;
    request.unbalanced = unbalanced;
    request.sets = sets_of(mineral_data, nonelectrolytes);

    PreparedCalculation c;
    std::vector<int> subject;
    std::vector<double> t, p, rho, logK, G, H, S, Cp, V;
    std::vector<int> status;            // index into statuses
    std::vector<Flags> statuses;        // each distinct status once
    {
        py::gil_scoped_release release;
        const std::shared_ptr<const LoadedCatalogue> loaded = catalogue_for(catalogue, add, request.sets);
        c = prepare_calculation(request, *loaded, read_file_text);
        const size_t n = c.subjects.size() * c.points.size();
        for (auto* v : {&t, &p, &rho, &logK, &G, &H, &S, &Cp, &V}) v->reserve(n);
        subject.reserve(n);
        status.reserve(n);
        compute_rows(c, [&](const ResultRow& r) {
            subject.push_back(r.subject);
            t.push_back(r.T_C);
            p.push_back(r.P_bar);
            rho.push_back(r.rho);
            logK.push_back(r.logK);
            G.push_back(r.G * energy);
            H.push_back(r.H * energy);
            S.push_back(r.S * energy);
            Cp.push_back(r.Cp * energy);
            V.push_back(r.V);
            // Few distinct statuses: each kept once, the last one tried first.
            if (status.empty() || statuses[size_t(status.back())] != r.flags) {
                size_t k = 0;
                while (k < statuses.size() && statuses[k] != r.flags) ++k;
                if (k == statuses.size()) statuses.push_back(r.flags);
                status.push_back(int(k));
            } else {
                status.push_back(status.back());
            }
        });
    }

    // The columns in order, then what comes before them.
    py::dict columns;
    if (several) columns[species_mode ? "species" : "reaction"] = texts_of(subject, c.header.subjects);
    columns["T"] = array_of(t);
    columns["P"] = array_of(p);
    columns["rho"] = array_of(rho);
    if (!species_mode) columns["logK"] = array_of(logK);
    columns[species_mode ? "G" : "dG"] = array_of(G);
    columns[species_mode ? "H" : "dH"] = array_of(H);
    columns[species_mode ? "S" : "dS"] = array_of(S);
    columns[species_mode ? "Cp" : "dCp"] = array_of(Cp);
    columns[species_mode ? "V" : "dV"] = array_of(V);
    std::vector<std::string> status_texts;
    for (const Flags& f : statuses) status_texts.push_back(f.text());
    columns["status"] = texts_of(status, status_texts);
    py::dict info;
    info["subjects"] = c.header.subjects;
    info["species"] = species_infos(c.header.species);
    info["warnings"] = c.header.warnings;
    info["water"] = c.header.water;
    info["unsupported"] = c.unsupported;
    return py::make_tuple(columns, info);
}

// qelt.catalog: every row of the catalogue (each phase of a solid its own row).
py::dict catalogue_rows(const std::string& catalogue, const std::vector<std::string>& add,
                       const std::string& mineral_data, const std::string& nonelectrolytes) {
    const formats::ModelSets sets = sets_of(mineral_data, nonelectrolytes);
    std::shared_ptr<const LoadedCatalogue> loaded;
    {
        py::gil_scoped_release release;
        loaded = catalogue_for(catalogue, add, sets);
    }
    const formats::Catalogue& cat = loaded->catalogue;
    py::list name, abbrv, formula, state, model, references, status, origin;
    for (const formats::Species& s : cat.species()) {
        name.append(s.name);
        abbrv.append(s.abbrv);
        formula.append(s.formula);
        state.append(s.state);
        model.append(s.model_name);
        std::vector<std::string> refs;
        for (const std::string* key : {&s.ref1, &s.ref2}) {
            if (key->empty()) continue;
            const formats::Reference* ref = cat.reference(*key);
            refs.push_back(*key + (ref && !ref->citation.empty() ? ": " + ref->citation : std::string()));
        }
        references.append(refs);
        status.append(cat.status(s));
        origin.append(s.origin);
    }
    py::dict out;
    out["name"] = name;
    out["abbrv"] = abbrv;
    out["formula"] = formula;
    out["state"] = state;
    out["model"] = model;
    out["references"] = references;
    out["status"] = status;
    out["origin"] = origin;
    out["warnings"] = loaded->notes;
    return out;
}

// qelt.phreeqc_database: the database's text and the fit report, from the
// same request as qelt-dbgen's, with the catalogue kept between calls.
py::tuple phreeqc_database(const std::string& basis, double T_from, double T_to, double T_step,
                           const std::string& pressure, const std::string& water, bool organics,
                           const std::string& include, const std::string& exclude, const std::string& minerals,
                           const std::string& gases, const std::string& activity, const std::string& catalogue,
                           const std::string& catalogue_shown, const std::string& command,
                           const std::string& mineral_data, const std::string& nonelectrolytes) {
    dbgen::DbgenRequest r;
    try {
        r.sets = sets_of(mineral_data, nonelectrolytes);
    } catch (const CalcError& e) {
        throw dbgen::DbgenError(dbgen::Fault::BadInput, e.what());
    }
    r.basis = basis;
    r.organics = organics;
    r.include_file = include;
    r.exclude_file = exclude;
    r.minerals = minerals;
    r.gases = gases;
    r.T_from = T_from;
    r.T_to = T_to;
    r.T_step = T_step;
    r.water = water;
    const std::optional<formats::ActivityModel> model = dbgen::activity_model_named(activity);
    if (!model)
        throw dbgen::DbgenError(dbgen::Fault::BadInput, "activity=" + activity + ": bdot, truesdell-jones or davies");
    r.activity = *model;
    r.format = dbgen::Format::Phreeqc;
    r.command_line = command;
    r.version = QELT_VERSION;
    r.catalogue_dir = catalogue_shown;
    dbgen::DbgenResult result;
    {
        py::gil_scoped_release release;
        // The pressure as qelt-dbgen's -P takes it.
        std::vector<Pressure> pressures;
        try {
            pressures = parse_pressures(pressure);
        } catch (const CalcError& e) {
            throw dbgen::DbgenError(dbgen::Fault::BadInput, e.what());
        }
        if (pressures.size() != 1) throw dbgen::DbgenError(dbgen::Fault::BadInput, "-P " + pressure + ": one pressure, psat or bar");
        if (!pressures[0].psat) r.pressure_bar = pressures[0].bar;
        std::shared_ptr<const LoadedCatalogue> loaded;
        try {
            loaded = catalogue_for(catalogue, {}, r.sets);
        } catch (const CalcError& e) {
            throw dbgen::DbgenError(dbgen::Fault::BadInput, e.what());
        }
        result = dbgen::generate_database(r, loaded->catalogue, read_file_text);
    }
    py::dict report;
    py::list name, kind, catalogue_name, reaction, warning;
    std::vector<double> logK, dH, largest, largest_at, rms, offset;
    for (const dbgen::ReportRow& row : result.report) {
        name.append(row.name);
        kind.append(row.kind);
        catalogue_name.append(row.catalogue_name);
        reaction.append(row.reaction);
        logK.push_back(row.log_k_25);
        dH.push_back(row.delta_h_25_kj);
        largest.push_back(row.largest);
        largest_at.push_back(row.largest_at_c);
        rms.push_back(row.rms);
        offset.push_back(row.offset_25);
        warning.append(row.largest > dbgen::kFitWarning ? "largest residual above 0.02" : "");
    }
    report["name"] = name;
    report["kind"] = kind;
    report["catalogue_name"] = catalogue_name;
    report["reaction"] = reaction;
    report["log_k_25C"] = array_of(logK);
    report["delta_h_25C"] = array_of(dH);
    report["largest_residual"] = array_of(largest);
    report["largest_at"] = array_of(largest_at);
    report["rms_residual"] = array_of(rms);
    report["fit_minus_log_k_25C"] = array_of(offset);
    report["warning"] = warning;
    py::dict info;
    info["database"] = py::bytes(result.database_text);
    info["report_csv"] = dbgen::report_csv(result.report);
    info["warnings"] = result.warnings;
    info["left_out"] = result.left_out;
    return py::make_tuple(report, info);
}

// qelt.diagram: the grid of a predominance diagram, as qelt-diagram makes it.
py::dict predominance_diagram(const std::vector<std::string>& basis, const std::vector<std::string>& species,
                              bool elements, const std::string& balance, const py::object& aqueous,
                              const std::vector<std::pair<std::string, double>>& activities, const std::string& x,
                              const std::string& y, int nx, int ny, const py::object& T, const py::object& P,
                              const std::string& water, const std::string& catalogue, const std::string& mineral_data,
                              const std::string& nonelectrolytes) {
    diagram::DiagramRequest r;
    r.basis = basis;
    r.species = species;
    r.all_of_elements = elements;
    r.balance = balance;
    if (!aqueous.is_none()) r.aqueous_log_activity = aqueous.cast<double>();
    r.activities = activities;
    r.x = diagram::parse_axis(x, "x=");
    r.y = diagram::parse_axis(y, "y=");
    r.nx = nx;
    r.ny = ny;
    const std::vector<Temperature> t = temperatures_of(T);
    const std::vector<Pressure> p = pressures_of(P);
    if (t.size() != 1) throw CalcError(Fault::BadInput, "T: one temperature");
    if (p.size() != 1) throw CalcError(Fault::BadInput, "P: one pressure, psat or bar");
    r.T = t[0];
    r.P = p[0];
    r.water = water;
    r.sets = sets_of(mineral_data, nonelectrolytes);
    formats::PredominanceDiagram d;
    {
        py::gil_scoped_release release;
        const std::shared_ptr<const LoadedCatalogue> loaded = catalogue_for(catalogue, {}, r.sets);
        d = diagram::compute_diagram(r, *loaded, read_file_text);
    }
    py::array_t<int> field({py::ssize_t(d.y.values.size()), py::ssize_t(d.x.values.size())});
    std::copy(d.field.begin(), d.field.end(), field.mutable_data());
    py::dict out;
    out["x"] = array_of(d.x.values);
    out["y"] = array_of(d.y.values);
    out["x_name"] = d.x.label;
    out["y_name"] = d.y.label;
    out["predominant"] = field;
    out["names"] = d.names;
    py::list lines;
    for (const formats::DiagramLine& l : d.lines) lines.append(py::make_tuple(l.label, l.intercept, l.slope));
    out["lines"] = lines;
    out["title"] = d.title;
    out["svg"] = formats::diagram_svg(d);
    out["csv"] = formats::diagram_csv(d);
    return out;
}

}  // namespace

PYBIND11_MODULE(_qelt, m) {
    m.doc() = "The compiled part of qelt: the calculator's library. Use the qelt package.";
    m.def("_set_errors", [](py::object base, py::object bad_input, py::object bad_species, py::object unbalanced) {
        for (PyObject*& e : g_errors) Py_XDECREF(e);
        g_errors[0] = base.release().ptr();
        g_errors[kBadInput] = bad_input.release().ptr();
        g_errors[kBadSpecies] = bad_species.release().ptr();
        g_errors[kUnbalancedClass] = unbalanced.release().ptr();
    });
    m.def("compute", &compute, py::arg("subjects"), py::arg("species_mode"), py::arg("several"), py::arg("T"), py::arg("P"),
          py::arg("points"), py::arg("water"), py::arg("catalogue"), py::arg("add"), py::arg("unbalanced"),
          py::arg("units"), py::arg("mineral_data"), py::arg("aqueous_nonelectrolytes"));
    m.def("catalogue_rows", &catalogue_rows, py::arg("catalogue"), py::arg("add"), py::arg("mineral_data"),
          py::arg("aqueous_nonelectrolytes"));
    // A file replaced whole or not at all, as the programs write theirs.
    m.def(
        "write_file",
        [](const std::string& path, py::bytes data) {
            const std::string text = data;
            std::string why;
            bool ok;
            {
                py::gil_scoped_release release;
                ok = qelt::replace_file(path, text, why);
            }
            if (!ok) {
                PyErr_SetString(PyExc_OSError, (path + ": cannot be written: " + why).c_str());
                throw py::error_already_set();
            }
        },
        py::arg("path"), py::arg("data"));
    m.def("phreeqc_database", &phreeqc_database, py::arg("basis"), py::arg("T_from"), py::arg("T_to"),
          py::arg("T_step"), py::arg("pressure"), py::arg("water"), py::arg("organics"), py::arg("include"),
          py::arg("exclude"), py::arg("minerals"), py::arg("gases"), py::arg("activity"), py::arg("catalogue"),
          py::arg("catalogue_shown"), py::arg("command"), py::arg("mineral_data"), py::arg("aqueous_nonelectrolytes"));
    m.def("diagram", &predominance_diagram, py::arg("basis"), py::arg("species"), py::arg("elements"),
          py::arg("balance"), py::arg("aqueous"), py::arg("activities"), py::arg("x"), py::arg("y"), py::arg("nx"),
          py::arg("ny"), py::arg("T"), py::arg("P"), py::arg("water"), py::arg("catalogue"), py::arg("mineral_data"),
          py::arg("aqueous_nonelectrolytes"));
    m.attr("version") = QELT_VERSION;
    m.attr("joules_per_calorie") = kJoulesPerCalorie;
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const CalcError& e) {
            PyObject* cls = e.fault == Fault::Unbalanced   ? g_errors[kUnbalancedClass]
                            : e.fault == Fault::BadSpecies ? g_errors[kBadSpecies]
                                                           : g_errors[kBadInput];
            if (!cls) cls = PyExc_RuntimeError;
            py::object error = py::reinterpret_borrow<py::object>(cls)(e.what(), int(exit_status(e.fault)));
            PyErr_SetObject(cls, error.ptr());
        } catch (const dbgen::DbgenError& e) {
            PyObject* cls = e.fault == Fault::BadInput ? g_errors[kBadInput] : g_errors[kBadSpecies];
            if (!cls) cls = PyExc_RuntimeError;
            py::object error = py::reinterpret_borrow<py::object>(cls)(e.what(), int(exit_status(e.fault)));
            PyErr_SetObject(cls, error.ptr());
        }
    });
}
