"""QELT from Python: log K and Delta G, H, S, Cp, V of any reaction of the
catalogue's species, and their standard properties, at any temperatures and
pressures, with water from the water equations at every point.

A thin layer over the library that qelt-calc runs: the same names, the same
models, the same numbers to the last bit and the same messages.

    >>> import qelt
    >>> t = qelt.reaction("calcite + H+ = Ca+2 + HCO3-", T=[25, 100, 200], P="psat")
    >>> t["logK"]

Points. ``T`` (degC) and ``P`` (bar) each take a number, a sequence or numpy
array of numbers, a ``range``, or qelt-calc's text ("0:300:25", "298.15K",
"psat", "1kbar", "50MPa", "25,50,100"); a list may mix numbers and such texts
(["psat", 1000]). Every temperature is computed at every pressure (pressure
outer, temperature inner), as qelt-calc does. ``points=`` takes paired
points instead: a sequence of (T, P) pairs or an (n, 2) array, each
temperature at its own pressure.

Several reactions: a list of equations gives one table, the rows of each
reaction together in order (reactions outer, points inner), with a
``reaction`` column naming each row's reaction as balanced.

Errors: ``QeltError`` and its subclasses ``BadInput``, ``UnknownSpecies``
and ``UnbalancedReaction``, with qelt-calc's messages and exit statuses.
"""

import os as _os

from . import _qelt
from ._errors import BadInput, QeltError, UnbalancedReaction, UnknownSpecies
from ._table import Table

__all__ = ["reaction", "species", "catalog", "phreeqc_database", "Table", "QeltError", "BadInput", "UnknownSpecies",
           "UnbalancedReaction", "catalogue_folder"]

__version__ = "0.1.0"
# The commit the library was built from, as qelt-dbgen's header gives it.
qelt_version = _qelt.version

_qelt._set_errors(QeltError, BadInput, UnknownSpecies, UnbalancedReaction)

# QELT's own catalogue, shipped inside the package.
catalogue_folder = _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "catalogue")

def _points_arg(value):
    # A list with texts in it is passed as qelt-calc's comma-separated text.
    if isinstance(value, (list, tuple)) and any(isinstance(v, str) for v in value):
        return ",".join(v if isinstance(v, str) else repr(float(v)) for v in value)
    if isinstance(value, range):
        return list(value)
    return value


def _files(add):
    if add is None:
        return []
    if isinstance(add, (str, _os.PathLike)):
        add = [add]
    return [_os.fspath(a) for a in add]


def _units(units, species_mode):
    e = "J" if units == "J" else "cal"
    d = "" if species_mode else "d"
    u = {"T": "C", "P": "bar", "rho": "g/cm3"}
    if not species_mode:
        u["logK"] = ""
    u.update({d + "G": e + "/mol", d + "H": e + "/mol", d + "S": e + "/(mol K)", d + "Cp": e + "/(mol K)",
              d + "V": "cm3/mol", "status": ""})
    return u


_UNITS = {(u, m): _units(u, m) for u in ("J", "cal") for m in (False, True)}


# Which set serves the minerals both have, and the model of the dissolved
# gases: as qelt-calc's --mineral-data and --aqueous-nonelectrolytes.
MINERAL_DATA = "berman"
AQUEOUS_NONELECTROLYTES = "hkf"


def _compute(subjects, species_mode, T, P, points, water, units, add, catalogue, unbalanced, pandas,
             mineral_data, aqueous_nonelectrolytes):
    several = not isinstance(subjects, str)
    names = list(subjects) if several else [subjects]
    if not names:
        raise BadInput("no species" if species_mode else "no reaction", 1)
    if T is not None and not isinstance(T, (str, float, int)):
        T = _points_arg(T)
    if P is not None and not isinstance(P, (str, float, int)):
        P = _points_arg(P)
    columns, info = _qelt.compute(names, species_mode, several, T, P, points, _os.fspath(water),
                                  _os.fspath(catalogue) if catalogue else catalogue_folder,
                                  _files(add), unbalanced, units, mineral_data, aqueous_nonelectrolytes)
    table = Table._of(columns, _UNITS.get((units, species_mode)), info)
    if info["unsupported"]:
        error = UnknownSpecies("\n".join(info["unsupported"]), 2)
        error.table = table
        raise error
    return table.to_pandas() if pandas else table


def reaction(equations, T=None, P=None, *, points=None, water="iapws95", units="J", add=None, catalogue=None,
             unbalanced=False, pandas=False, mineral_data=MINERAL_DATA, aqueous_nonelectrolytes=AQUEOUS_NONELECTROLYTES):
    """log K and Delta G, H, S, Cp, V of a reaction (an equation as qelt-calc
    takes it: "quartz = SiO2(aq)", "calcite + H+ = Ca+2 + HCO3-") or of a list
    of them, at every temperature ``T`` (degC; default 0, 25, 60, 100, 150,
    200, 250, 300) at every pressure ``P`` (bar; default "psat"), or at the
    paired ``points``.

    water: "iapws95" (the water equations) or a water file of the console's
    layout, whose records are the points (T and P select among them).
    units: "J" (default) or "cal" for the energies. add: a species file of
    one's own (the OBIGT format or the catalogue's), or a list of them.
    catalogue: another catalogue folder. unbalanced: compute an unbalanced
    reaction all the same, with a warning. pandas: a pandas DataFrame in
    place of the Table. mineral_data: "berman" (Berman 1988 and its
    revisions) or "hkf78" (Helgeson et al. 1978) for the minerals both have;
    aqueous_nonelectrolytes: "hkf" or "ad" (Akinfiev and Diamond 2003) for
    the dissolved gases.

    Returns a Table with the columns T, P, rho, logK, dG, dH, dS, dCp, dV,
    status (and reaction first for a list of equations).
    """
    return _compute(equations, False, T, P, points, water, units, add, catalogue, unbalanced, pandas, mineral_data,
                    aqueous_nonelectrolytes)


def species(name, T=None, P=None, *, points=None, water="iapws95", units="J", add=None, catalogue=None,
            pandas=False, mineral_data=MINERAL_DATA, aqueous_nonelectrolytes=AQUEOUS_NONELECTROLYTES):
    """The standard properties of a species (a name, abbreviation or formula,
    with an optional state: "calcite", "CO2(aq)", "H2O") or of a list of
    them: columns T, P, rho, G, H, S, Cp, V, status (and species first for a
    list). The points and options as for reaction()."""
    return _compute(name, True, T, P, points, water, units, add, catalogue, False, pandas, mineral_data,
                    aqueous_nonelectrolytes)


def catalog(add=None, *, catalogue=None, pandas=False, mineral_data=MINERAL_DATA,
            aqueous_nonelectrolytes=AQUEOUS_NONELECTROLYTES):
    """Every row of the species catalogue (each phase of a solid its own row),
    with the user's species files of ``add`` added (as qelt-calc's --add
    does): columns name, abbrv, formula, state, model, references (a list of
    "key: citation" each), status (what stands in the way of computing it,
    or "ok") and origin (file and line). ``warnings`` lists the rows that
    the files replaced; mineral_data and aqueous_nonelectrolytes choose the
    model sets as for reaction()."""
    raw = _qelt.catalogue_rows(_os.fspath(catalogue or catalogue_folder), _files(add), mineral_data,
                               aqueous_nonelectrolytes)
    warnings = raw.pop("warnings")
    table = Table(raw, warnings=warnings)
    return table.to_pandas() if pandas else table


def _names(value):
    return value if isinstance(value, str) else ",".join(value)


def _same_file(a, b):
    a, b = _os.fspath(a), _os.fspath(b)
    try:
        return _os.path.samefile(a, b)
    except OSError:
        return _os.path.realpath(a) == _os.path.realpath(b)


def phreeqc_database(basis, T=(0, 300), P="psat", path=None, *, step=5, organics=False, include=None, exclude=None,
                     minerals="all", gases="all", water="iapws95", activity="bdot", catalogue=None, report=None,
                     gamma=False, mineral_data=MINERAL_DATA, aqueous_nonelectrolytes=AQUEOUS_NONELECTROLYTES):
    """A PHREEQC database from a basis, as qelt-dbgen makes it: every species,
    mineral and gas of the catalogue made of the basis elements, each log K
    computed at the pressure ``P`` and fitted over the range ``T``.

    basis: the basis species, a list or qelt-dbgen's comma-separated text
    ("H2O,H+,e-,Ca+2,HCO3-"). T: (FROM, TO) in degC, or "FROM:TO"; step: the
    log K computed every step degC. P: "psat" or one pressure (bar, or a text
    with MPa or kbar). path: the file to write the database to (None: not
    written; the text is in the result's ``database``). report: a file for
    the fit report as qelt-dbgen's CSV. include, exclude: files of names, one
    a line; minerals, gases: "all", "none" or a list of names; activity: the
    activity model the database carries, "bdot" (the default: -llnl_gamma and
    the LLNL model parameters), "truesdell-jones" (-gamma a b) or "davies"
    (none); gamma=True is the old name of activity="truesdell-jones"; water,
    organics, catalogue, mineral_data, aqueous_nonelectrolytes: as
    qelt-dbgen's --water, --organics, --catalogue, --mineral-data and
    --aqueous-nonelectrolytes.

    Returns the fit report, a Table of one row a reaction: name, kind
    (master, species, phase), catalogue_name, reaction, log_k_25C,
    delta_h_25C (kJ/mol), largest_residual, largest_at (degC), rms_residual,
    fit_minus_log_k_25C, warning; with ``database`` (the file's text),
    ``warnings`` and ``left_out`` (the species left out, with why). The
    database's header records this call in place of a command line.
    """
    if path is not None and report is not None and _same_file(path, report):
        raise BadInput(f"path= and report= name the same file: {_os.fspath(path)}", 1)
    given = [f"basis={basis!r}", f"T={T!r}", f"P={P!r}"]
    if path is not None:
        given.append(f"path={_os.fspath(path)!r}")
    for key, value, default in (("step", step, 5), ("organics", organics, False), ("include", include, None),
                                ("exclude", exclude, None), ("minerals", minerals, "all"), ("gases", gases, "all"),
                                ("water", water, "iapws95"), ("activity", activity, "bdot"), ("gamma", gamma, False),
                                ("catalogue", catalogue, None), ("report", report, None),
                                ("mineral_data", mineral_data, MINERAL_DATA),
                                ("aqueous_nonelectrolytes", aqueous_nonelectrolytes, AQUEOUS_NONELECTROLYTES)):
        if value != default:
            given.append(f"{key}={_os.fspath(value) if isinstance(value, _os.PathLike) else value!r}")
    command = "qelt.phreeqc_database(" + ", ".join(given) + ")"
    if gamma:
        if activity not in ("bdot", "truesdell-jones"):
            raise BadInput(f"gamma=True is activity='truesdell-jones', and activity={activity!r} asks for another", 1)
        activity = "truesdell-jones"
    if isinstance(T, str):
        parts = T.split(":")
        if len(parts) != 2:
            raise BadInput(f"-T {T}: give the range as FROM:TO (degC)", 1)
        T = []
        for part in parts:
            try:
                T.append(float(part))
            except ValueError:
                raise BadInput(f"-T {part}: not a number", 1) from None
    T_from, T_to = T
    columns, info = _qelt.phreeqc_database(
        _names(basis), float(T_from), float(T_to), float(step), P if isinstance(P, str) else repr(float(P)),
        _os.fspath(water), organics, _os.fspath(include) if include else "", _os.fspath(exclude) if exclude else "",
        _names(minerals), _names(gases), activity, _os.fspath(catalogue) if catalogue else catalogue_folder,
        _os.fspath(catalogue) if catalogue else "QELT's shipped catalogue", command, mineral_data,
        aqueous_nonelectrolytes)
    # Each file replaced whole or not at all: a failed write leaves the old one.
    if report is not None:
        _qelt.write_file(_os.fspath(report), info["report_csv"].encode("utf-8"))
    if path is not None:
        _qelt.write_file(_os.fspath(path), info["database"])
    table = Table(columns, warnings=info["warnings"])
    table.database = info["database"].decode("utf-8")
    table.left_out = info["left_out"]
    table.command = command
    return table


def _list(value):
    """A list of names, or a comma-separated text of them."""
    if isinstance(value, str):
        return [v.strip() for v in value.split(",") if v.strip()]
    return [str(v) for v in value]


class Diagram:
    """A predominance diagram's grid: ``x`` and ``y`` (numpy arrays of the
    axes' values, ends included), ``predominant`` (an int array of shape
    (len(y), len(x)), an index into ``names``, -1 where none), ``names`` (the
    candidates), ``x_name`` and ``y_name`` (with units), ``lines`` (the
    stability limits of water on Eh-pH and pe-pH diagrams, (label, intercept,
    slope) in the axes' units), ``title``, and ``svg`` and ``csv``, the texts
    qelt-diagram writes. For matplotlib: ``plt.pcolormesh(d.x, d.y,
    d.predominant)``."""

    def __init__(self, raw):
        for key, value in raw.items():
            setattr(self, key, value)

    def __repr__(self):
        return (f"<qelt.Diagram: {self.title[0]}; {len(self.x)} x {len(self.y)} points; "
                f"{', '.join(self.names)}>")


def diagram(basis, species=None, *, x, y, grid=(256, 256), T=25, P="psat", activity=None, elements=False,
            balance=None, water="iapws95", catalogue=None, mineral_data=MINERAL_DATA,
            aqueous_nonelectrolytes=AQUEOUS_NONELECTROLYTES):
    """Which candidate predominates at each point of a grid of two basis
    variables, as qelt-diagram computes it.

    basis: one species per element, H2O, H+ and e- (a list or qelt-diagram's
    comma-separated text); the first with an element other than H and O is
    the balanced one, unless balance names another. species: the candidates
    (or elements=True: every catalogue species of the basis elements).
    x, y: "pH=0:14", "Eh=-1:1.2" (V), "pe=-15:20", "T=25:300" (degC, with P
    a pressure) or a basis species' log activity, "SiO2(aq)=-6:-2".
    activity: a dict of log activities (fugacities for gases), the key "aq"
    for every aqueous candidate: {"aq": -6, "CO2(g)": -3.5}. grid: (nx, ny).
    T, P, water, catalogue, mineral_data, aqueous_nonelectrolytes: as
    qelt-calc's.

    Returns a Diagram.
    """
    if species is None and not elements:
        raise BadInput("species: no candidate given (or elements=True)", 1)
    if species is not None and elements:
        raise BadInput("species and elements: give one", 1)
    activity = dict(activity or {})
    aqueous = activity.pop("aq", None)
    nx, ny = grid
    raw = _qelt.diagram(_list(basis), [] if species is None else _list(species), elements,
                        balance or "", None if aqueous is None else float(aqueous),
                        [(str(k), float(v)) for k, v in activity.items()], x, y, int(nx), int(ny), T, P,
                        _os.fspath(water), _os.fspath(catalogue) if catalogue else catalogue_folder, mineral_data,
                        aqueous_nonelectrolytes)
    return Diagram(raw)
