"""The points as numbers, sequences, numpy arrays, ranges or qelt-calc's
texts; the grid's order; paired points; the columns as numpy arrays; one
call of many points; the calculation outside the GIL; pandas optional."""

import sys
import threading
import time

import numpy as np
import pytest

import qelt

QUARTZ = "quartz = SiO2(aq)"


def test_every_form_of_the_points_gives_the_same_rows():
    want = qelt.reaction(QUARTZ, T="0:300:50", P="psat")
    forms = [
        dict(T=range(0, 301, 50)),
        dict(T=[0, 50, 100, 150, 200, 250, 300], P="psat"),
        dict(T=np.arange(0, 301, 50, dtype=np.int32), P=["psat"]),
        dict(T=np.arange(0.0, 301.0, 50.0).reshape(7, 1), P=("psat",)),
        dict(T="273.15K,323.15K,100,150:300:50"),
        dict(points=[(t, "psat") for t in range(0, 301, 50)]),
    ]
    for form in forms:
        got = qelt.reaction(QUARTZ, **form)
        for name in want:
            assert np.array_equal(got[name], want[name], equal_nan=name != "status"), (form, name)
    # A scalar is one point; 1 bar and 0.1 MPa are the same pressure.
    one = qelt.reaction(QUARTZ, T=25.0, P=1)
    assert one.rows == 1 and one["T"][0] == 25 and one["P"][0] == 1
    assert qelt.reaction(QUARTZ, T=25, P="0.1MPa")["logK"][0] == qelt.reaction(QUARTZ, T=25, P=1)["logK"][0]


def test_every_temperature_at_every_pressure_pressure_outer():
    t = qelt.reaction(QUARTZ, T=[100, 200, 300], P=[500, 1000])
    assert list(t["P"]) == [500] * 3 + [1000] * 3
    assert list(t["T"]) == [100, 200, 300] * 2
    # Paired points: each temperature at its own pressure, in the given order,
    # the same numbers as the grid's at those points.
    pairs = np.array([[300, 1000], [100, 500], [200, 1000]])
    p = qelt.reaction(QUARTZ, points=pairs)
    assert list(p["T"]) == [300, 100, 200] and list(p["P"]) == [1000, 500, 1000]
    assert list(p["logK"]) == [t["logK"][5], t["logK"][0], t["logK"][4]]
    # psat in a pair: 1 bar below 100 degC, the saturation pressure above.
    s = qelt.reaction(QUARTZ, points=[(25, "psat"), (250, "psat"), ("673.15K", "5kbar")])
    assert s["P"][0] == 1 and 39 < s["P"][1] < 40.5 and s["P"][2] == 5000 and s["T"][2] == 400


def test_columns_are_numpy_arrays_in_order_with_units():
    t = qelt.reaction(["quartz = SiO2(aq)", "calcite + H+ = Ca+2 + HCO3-"], T=[25, 400], P="psat")
    assert t.columns == ["reaction", "T", "P", "rho", "logK", "dG", "dH", "dS", "dCp", "dV", "status"]
    for name in t.columns[1:-1]:
        assert t[name].dtype == np.float64 and t[name].shape == (4,)
    assert list(t["reaction"]) == ["quartz = SiO2(aq)"] * 2 + ["calcite + H+ = Ca+2 + HCO3-"] * 2
    assert list(t["status"]) == ["ok", "no-psat", "ok", "no-psat"]
    assert np.isnan(t["P"][1]) and np.isnan(t["logK"][3])
    assert t.units["dG"] == "J/mol" and t.units["dS"] == "J/(mol K)"
    assert qelt.reaction(QUARTZ, T=25, units="cal").units["dCp"] == "cal/(mol K)"
    assert [s["name"] for s in t.species] == ["quartz", "SiO2", "calcite", "H+", "Ca+2", "HCO3-"]
    assert t.water.startswith("IAPWS-95")
    s = qelt.species("calcite", T=25)
    assert s.columns == ["T", "P", "rho", "G", "H", "S", "Cp", "V", "status"]
    assert s.subjects == ["calcite"]


def test_ten_thousand_points_in_one_call():
    T = np.linspace(0, 1000, 10_000)
    P = np.linspace(1, 5000, 10_000)
    t = qelt.reaction(QUARTZ, points=np.column_stack([T, P]))
    assert t.rows == 10_000
    assert np.array_equal(t["T"], T) and np.array_equal(t["P"], P)
    # Spot checks against single calls: each point computed on its own.
    for i in (0, 4321, 9999):
        one = qelt.reaction(QUARTZ, points=[(T[i], P[i])])
        assert np.array_equal(one["logK"], t["logK"][i:i + 1], equal_nan=True)
        assert one["status"][0] == t["status"][i]


def test_the_computation_lets_other_threads_run():
    # While one thread computes 20,000 points, another keeps running Python:
    # it could not if the call held the GIL.
    T = np.linspace(1, 300, 20_000)
    done = threading.Event()
    ticks = []

    def tick():
        while not done.is_set():
            ticks.append(time.perf_counter())
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        start = time.perf_counter()
        qelt.reaction(QUARTZ, T=T, P=1000)
        end = time.perf_counter()
    finally:
        done.set()
        ticker.join()
    during = [t for t in ticks if start < t < end]
    assert end - start > 0.02
    assert len(during) >= 5, (end - start, len(during))


def test_calls_from_several_threads_at_once_give_the_serial_results():
    from concurrent.futures import ThreadPoolExecutor
    calls = [("quartz = SiO2(aq)", np.linspace(0, 350, 400), "psat"),
             ("calcite + H+ = Ca+2 + HCO3-", np.linspace(0, 600, 400), 2000),
             ("anhydrite = Ca+2 + SO4-2", np.linspace(25, 300, 400), "500,1kbar"),
             ("H2O = H+ + OH-", np.linspace(0, 1000, 400), 5000)] * 3
    serial = [qelt.reaction(e, T=T, P=P)["logK"] for e, T, P in calls]
    with ThreadPoolExecutor(max_workers=6) as pool:
        threaded = list(pool.map(lambda c: qelt.reaction(c[0], T=c[1], P=c[2])["logK"], calls))
    for a, b in zip(serial, threaded):
        assert np.array_equal(a, b, equal_nan=True)


def test_pandas_optional(monkeypatch):
    t = qelt.reaction(QUARTZ, T=[25, 50])
    try:
        import pandas  # noqa: F401
    except ImportError:
        have = False
    else:
        have = True
    if have:
        df = t.to_pandas()
        assert list(df.columns) == t.columns and list(df["logK"]) == list(t["logK"])
        assert list(qelt.reaction(QUARTZ, T=[25, 50], pandas=True)["T"]) == [25, 50]
    # Without pandas: an ImportError that says what is missing.
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError, match="need pandas, which is not installed"):
        t.to_pandas()
    with pytest.raises(ImportError, match="need pandas"):
        qelt.reaction(QUARTZ, T=25, pandas=True)
