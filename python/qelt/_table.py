"""The results of a call: named columns of equal length (numpy arrays), with
what the calculator says about them."""

from collections.abc import Mapping

import numpy as np


class Table(Mapping):
    """Columns by name, in order, each a numpy array of one value a row
    (``table["logK"]``). Float columns hold NaN where a value was not computed
    (the ``status`` column says why); text columns are object arrays.

    Attributes: ``columns`` (the names in order), ``units`` (each column's
    unit), ``species`` (one dict a species: name, state, formula, model,
    references), ``warnings``, ``water`` (the source of water's properties)
    and, for results, ``reactions`` or ``subjects`` (as resolved and
    balanced)."""

    __module__ = "qelt"

    def __init__(self, columns, units=None, **info):
        self._columns = {}
        length = None
        for name, values in columns.items():
            if not isinstance(values, np.ndarray):
                array = np.empty(len(values), dtype=object)
                for i, v in enumerate(values):  # one object each, lists too
                    array[i] = v
                values = array
            if length is not None and len(values) != length:
                raise ValueError(f"column {name}: {len(values)} rows, not {length}")
            length = len(values)
            self._columns[name] = values
        self.units = dict(units or {})
        self.species = info.pop("species", [])
        self.warnings = info.pop("warnings", [])
        self.water = info.pop("water", None)
        self.subjects = info.pop("subjects", [])
        for key, value in info.items():
            setattr(self, key, value)

    @classmethod
    def _of(cls, columns, units, info):
        # From the module's own columns, already arrays of one length.
        t = cls.__new__(cls)
        t._columns = columns
        t.units = units
        t.subjects = info["subjects"]
        t.species = info["species"]
        t.warnings = info["warnings"]
        t.water = info["water"]
        return t

    @property
    def columns(self):
        return list(self._columns)

    @property
    def reactions(self):
        return self.subjects

    def __getitem__(self, name):
        return self._columns[name]

    def __iter__(self):
        return iter(self._columns)

    def __len__(self):
        return len(self._columns)

    @property
    def rows(self):
        """The number of rows."""
        return len(next(iter(self._columns.values()))) if self._columns else 0

    def to_pandas(self):
        """The columns as a pandas DataFrame (pandas is optional: an
        ImportError saying so where it is not installed)."""
        try:
            import pandas
        except ImportError as e:
            raise ImportError(
                "to_pandas() and pandas=True need pandas, which is not installed "
                "(pip install pandas, or apt-get install python3-pandas); "
                "the Table itself needs only numpy") from e
        return pandas.DataFrame(self._columns)

    def __repr__(self):
        head = ", ".join(self._columns)
        return f"<qelt.Table: {self.rows} rows; {head}>"
