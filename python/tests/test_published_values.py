"""Published values through the Python module: the same checks, sources and
bounds as qelt-calc's own (tests/calc_values_test.cpp)."""

import math

import numpy as np
import pytest

import qelt


def test_water_ionisation_on_the_saturation_curve():
    # pKw on the saturation curve (1 bar below 100 degC) by the formulation of
    # Bandura and Lvov 2006 (J. Phys. Chem. Ref. Data 35, 15-30), as tabulated
    # in the CRC Handbook, "Ionization constant of water": the revised-HKF OH-
    # of Shock and Helgeson 1988 follows it to 0.011 up to 150 degC, 0.04 above.
    pKw = np.array([14.946, 13.995, 13.264, 12.696, 12.252, 11.641, 11.310, 11.205, 11.339])
    t = qelt.reaction("H2O = H+ + OH-", T=[0, 25, 50, 75, 100, 150, 200, 250, 300], P="psat")
    bound = np.where(t["T"] <= 150, 0.011, 0.04)
    assert np.all(np.abs(-t["logK"] - pKw) <= bound), -t["logK"] - pKw
    assert list(t["status"]) == ["ok"] * 9


# The log K grid of the LLNL database thermo.com.V8.R6 (0.01, 25, 60, 100 degC
# at 1.013 bar, then 150-300 degC at psat), computed by its authors from the
# same Helgeson et al. (1978) minerals and Shock and Helgeson (1988) ions;
# rounded to 4 decimals. To 0.001 up to 100 degC, 0.005 above.
LLNL = {
    "quartz = SiO2(aq)": [-4.6319, -3.9993, -3.4734, -3.0782, -2.7191, -2.4378, -2.2057, -2.0168],
    "calcite + H+ = Ca+2 + HCO3-": [2.2257, 1.8487, 1.3330, 0.7743, 0.0999, -0.5838, -1.3262, -2.2154],
    "anhydrite = Ca+2 + SO4-2": [-4.1043, -4.3064, -4.7587, -5.3851, -6.2741, -7.2829, -8.4644, -9.9598],
}


def test_minerals_on_the_saturation_grid_several_reactions_at_once():
    t = qelt.reaction(list(LLNL), T="0,25,60,100,150,200,250,300", P="psat", mineral_data="hkf78")
    assert t.rows == 24
    for k, (equation, logK) in enumerate(LLNL.items()):
        rows = t["reaction"] == t.reactions[k]
        assert t.reactions[k] == equation
        got = t["logK"][rows]
        assert np.all(np.abs(got - logK) <= np.where(np.arange(8) < 4, 0.001, 0.005)), (equation, got - logK)


def test_calcite_against_plummer_and_busenberg():
    # Plummer and Busenberg (1982, Geochim. Cosmochim. Acta 46, 1011-1040,
    # table 5): log K = -171.9065 - 0.077993 T + 2839.319/T + 71.595 log T,
    # 0 to 90 degC; to 0.05.
    t = qelt.reaction("calcite = Ca+2 + CO3-2", T=range(0, 91, 15), mineral_data="hkf78")
    T = t["T"] + 273.15
    pb = -171.9065 - 0.077993 * T + 2839.319 / T + 71.595 * np.log10(T)
    assert t.rows == 7
    assert np.max(np.abs(t["logK"] - pb)) <= 0.05


def test_quartz_solubility_at_2_and_5_kbar_against_manning():
    # Manning (1994, Geochim. Cosmochim. Acta 58, 4831-4839, eq. 4), with the
    # density of water at the point: to 0.07 at 2 kbar from 350 degC and to
    # 0.12 at 5 kbar from 450 degC, across the alpha-beta transition (626.8
    # degC at 2 kbar, 704.7 degC at 5 kbar) without a step.
    t = qelt.reaction("quartz = SiO2(aq)", T=np.arange(350.0, 901.0, 10.0), P=["2kbar", "5kbar"], mineral_data="hkf78")
    assert t.rows == 2 * 56
    T, rho = t["T"] + 273.15, t["rho"]
    manning = (4.2620 - 5764.2 / T + 1.7513e6 / T**2 - 2.2869e8 / T**3
               + (2.8454 - 1006.9 / T + 3.5689e5 / T**2) * np.log10(rho))
    at2 = t["P"] == 2000
    assert np.max(np.abs(t["logK"][at2] - manning[at2])) <= 0.07
    at5 = (t["P"] == 5000) & (t["T"] >= 450)
    assert np.max(np.abs(t["logK"][at5] - manning[at5])) <= 0.12
    for block in (t["logK"][:56], t["logK"][56:]):
        assert np.max(np.abs(np.diff(block))) < 0.09
    assert set(t["status"]) == {"ok"}


def test_delta_h_at_25_c_against_llnl_and_the_tabulated_g_exactly():
    # llnl.dat's "Calculated enthalpy of reaction" (Quartz 32.949, Calcite
    # -25.7149, Anhydrite -18.577 kJ/mol), to 0.5 J/mol.
    t = qelt.reaction(["quartz = SiO2(aq)", "calcite + H+ = Ca+2 + HCO3-", "anhydrite = Ca+2 + SO4-2"], T=25, P=1, mineral_data="hkf78")
    assert np.all(np.abs(t["dH"] / 1000 - [32.949, -25.7149, -18.577]) <= 5e-4)
    # Every species gives back its tabulated G at 25 degC and 1 bar, to the
    # last bit (the values of data/catalogue/species.csv, in cal).
    s = qelt.species(["Ca+2", "HCO3-", "calcite", "SiO2(aq)"], T=25, P=1, units="cal", mineral_data="hkf78")
    assert list(s["G"]) == [-132120.0, -140282.0, -269880.0, -199190.0]
    # Delta G in J is the cal value times 4.184, as qelt-calc writes it.
    c = qelt.reaction("quartz = SiO2(aq)", T=25, P=1, units="cal", mineral_data="hkf78")
    assert t["dG"][0] == c["dG"][0] * 4.184
    assert math.isclose(c["dG"][0], -199190.0 - -204646.0, rel_tol=1e-12)
