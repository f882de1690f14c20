"""The catalogue as a table, a user's species file added to it, and the
catalogue kept between calls but read again when the user's file changes."""

import os

import numpy as np

import qelt
from conftest import SOURCE_DIR

HEAD = ("name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n")
ANHYDRITE = "anhydrite,Anh,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,cal,{G},-342760,25.5,NA,45.94,16.78,0.0236,0,0,0,0,0,1723\n"


def test_every_row_of_the_shipped_catalogue():
    c = qelt.catalog(mineral_data="hkf78")
    with open(SOURCE_DIR / "data" / "catalogue" / "species.csv", encoding="utf-8") as f:
        lines = sum(1 for _ in f) - 1
    # With the Berman minerals the catalogue has no others of (29 of them).
    assert c.rows == lines + 29 and lines > 2800
    assert "quartz,beta" in set(c["name"])
    assert c.columns == ["name", "abbrv", "formula", "state", "model", "references", "status", "origin"]
    calcite = np.flatnonzero(c["name"] == "calcite")[0]
    assert (c["formula"][calcite], c["state"][calcite], c["model"][calcite]) == ("CaCO3", "cr", "CGL")
    assert c["references"][calcite] == ["HDNB78: Am. J. Sci. 278A, 1-229", "PB82: Geochim. Cosmochim. Acta 46, 1011-1040"]
    assert c["status"][calcite] == "ok"
    assert set(c["state"][c["name"] == "quartz"]) == {"cr", "cr2"}
    assert c.warnings == []
    # By default the Berman minerals serve the names both sets have, quartz
    # one row over its lambda transition.
    b = qelt.catalog()
    quartz = b["name"] == "quartz"
    assert list(b["model"][quartz]) == ["Berman"] and list(b["state"][quartz]) == ["cr"]
    assert b.rows < c.rows and b.warnings == []


def test_a_users_file_adds_and_replaces_rows(tmp_path):
    mine = tmp_path / "mine.csv"
    mine.write_text(HEAD + ANHYDRITE.format(G=-315825)
                    + "mine,NA,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,J,-1321830,NA,106.692,NA,45.94,70.20752,0.0987424,"
                      "0,0,0,0,0,1723\n")
    base = qelt.catalog()
    c = qelt.catalog(add=mine)
    assert c.rows == base.rows + 1
    assert c["name"][-1] == "mine" and c["origin"][-1] == f"{mine} line 3"
    assert len(c.warnings) == 1 and c.warnings[0].endswith(f"replaced by {mine} line 2")
    # The same file in a reaction: the warning in the table, the row used.
    t = qelt.reaction("mine = Ca+2 + SO4-2", T=25, add=[mine])
    assert t.warnings == c.warnings and t.species[0]["name"] == "mine"


def test_the_catalogue_read_again_when_the_users_file_changes(tmp_path):
    mine = tmp_path / "mine.csv"
    reaction = "anhydrite = Ca+2 + SO4-2"
    mine.write_text(HEAD + ANHYDRITE.format(G=-315825))
    first = qelt.reaction(reaction, T=25, add=mine)["logK"][0]
    # G of the mineral 100 cal higher: log K higher by 100 cal / (ln 10 R T).
    mine.write_text(HEAD + ANHYDRITE.format(G=-315725))
    os.utime(mine, ns=(os.stat(mine).st_atime_ns, os.stat(mine).st_mtime_ns + 1_000_000))
    second = qelt.reaction(reaction, T=25, add=mine)["logK"][0]
    assert abs((second - first) - 100 / (np.log(10) * 8.314462618 / 4.184 * 298.15)) < 1e-9
    # Without the file, the shipped catalogue's anhydrite again.
    assert qelt.reaction(reaction, T=25)["logK"][0] == qelt.reaction(reaction, T=25, add=[])["logK"][0]
    assert qelt.reaction(reaction, T=25)["logK"][0] != second
