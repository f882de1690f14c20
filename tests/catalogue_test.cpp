// The species catalogue: lookup by name, abbreviation or formula with the exact
// messages of ambiguous and unknown names, a user's table added to it, the
// phases of a solid, and one missing G, H or S filled from the other two.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "formats/catalogue_files.hpp"
#include "formats/exact_decimal.hpp"
#include "formats/species_table.hpp"
#include "test_support.hpp"

namespace qelt::testing {
namespace {

using formats::Catalogue;
using formats::Limit;
using formats::Lookup;
using formats::Species;

const Catalogue& shipped() {
    static const Catalogue c = formats::read_catalogue_folder(source_dir() + "/data/catalogue");
    return c;
}

struct Find {
    const char* text;
    const char* name;   // the species found (nullptr: not found)
    const char* state;  // its state, or the message when not found
};

TEST(CatalogueLookup, NamesAbbreviationsFormulasAndStates) {
    const Find cases[] = {
        {"calcite", "calcite", "cr"},
        {"Calcite", "calcite", "cr"},  // a mineral's name in any case
        {"K-feldspar", "K-feldspar", "cr"},
        {"acetic acid", "acetic acid", "aq"},
        {"CH3COOH", "acetic acid", "aq"},  // by formula
        {"Qtz", "quartz", "cr"},           // by abbreviation
        {"quartz(cr)", "quartz", "cr"},
        {"Ca+2", "Ca+2", "aq"},
        {"HCO3-", "HCO3-", "aq"},
        {"Fe+3", "Fe+3", "aq"},
        {"e-", "e-", "aq"},
        {"CO2(aq)", "CO2", "aq"},
        {"CO2(g)", "carbon dioxide", "gas"},
        {"CO2(gas)", "carbon dioxide", "gas"},
        {"carbon dioxide", "carbon dioxide", "gas"},
        {"cristobalite,alpha", "cristobalite,alpha", "cr"},
        {"CO2", nullptr, "CO2 is CO2(aq) or CO2(g): add the state"},
        {"CH4", nullptr, "CH4 is CH4(aq) or CH4(g): add the state"},
        {"CaCO3", nullptr, "CaCO3 is CaCO3(aq), aragonite or calcite: write one of these"},
        {"SiO2", nullptr,
         "SiO2 is SiO2(aq), amorphous silica, chalcedony, coesite, cristobalite, cristobalite,alpha, "
         "cristobalite,beta or quartz: write one of these"},
        // A name with a qualifier after a comma is suggested first.
        {"microcline", nullptr, "microcline: did you mean microcline,maximum?"},
        {"sanidine", nullptr, "sanidine: did you mean sanidine,high?"},
        // Names the catalogue writes another way.
        {"H4SiO4", nullptr, "H4SiO4: the catalogue writes it SiO2(aq)"},
        {"Si(OH)4", nullptr, "Si(OH)4: the catalogue writes it SiO2(aq)"},
        {"H2CO3", nullptr, "H2CO3: the catalogue writes it CO2(aq)"},
        // A suggestion keeps the state given.
        {"nacl(aq)", nullptr, "nacl(aq): did you mean NaCl(aq)?"},
        {"co2(g)", nullptr, "co2(g): did you mean CO2(g)?"},
        {"calcitee", nullptr, "calcitee: did you mean calcite?"},
        {"ca+2", nullptr, "ca+2: did you mean Ca+2?"},  // case matters for formulas
        {"qtz", nullptr, "qtz: did you mean Qtz?"},     // and for abbreviations
        {"quartz(aq)", nullptr, "quartz(aq): no species in state aq; there is quartz(cr)"},
        {"calcite(g)", nullptr, "calcite(g): no species in state gas; there is calcite(cr)"},
        {"xyzzy123", nullptr, "xyzzy123: unknown species"},
    };
    for (const Find& c : cases) {
        SCOPED_TRACE(c.text);
        const Lookup l = shipped().find(c.text);
        if (c.name) {
            ASSERT_TRUE(l.found()) << l.message;
            EXPECT_EQ(l.species->name, c.name);
            EXPECT_EQ(l.species->state, c.state);
        } else {
            EXPECT_FALSE(l.found());
            EXPECT_EQ(l.message, c.state);
        }
    }
    // An ambiguous name lists a candidate for each species it could be.
    const Lookup co2 = shipped().find("CO2");
    EXPECT_EQ(co2.result, Lookup::Result::Ambiguous);
    ASSERT_EQ(co2.candidates.size(), 2u);
    EXPECT_EQ(co2.candidates[1]->name, "carbon dioxide");
}

TEST(CatalogueLookup, ASolidIsFoundByItsFirstPhaseWithItsPhasesInOrder) {
    const Lookup q = shipped().find("quartz");
    ASSERT_TRUE(q.found());
    const std::vector<const Species*> phases = shipped().phases(*q.species);
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]->state, "cr");
    EXPECT_EQ(phases[0]->limit, Limit::Transition);  // alpha to beta at 848 K
    EXPECT_EQ(phases[0]->T_max, 848);
    EXPECT_EQ(phases[1]->state, "cr2");
    EXPECT_EQ(phases[1]->limit, Limit::CpLimit);  // z.T -2000
    EXPECT_EQ(phases[1]->T_max, 2000);
    EXPECT_EQ(shipped().status(*phases[1]), "ok");
    // Nine phases of ice, with a gap (no cr4) and no transition temperatures:
    // refused, not computed.
    const Lookup ice = shipped().find("ice");
    ASSERT_TRUE(ice.found());
    EXPECT_EQ(shipped().phases(*ice.species).size(), 8u);
    EXPECT_EQ(shipped().status(*shipped().phases(*ice.species)[3]), "no-transition;missing-phase");
    EXPECT_FALSE(shipped().computable(*ice.species));
}

TEST(CatalogueLookup, ValuesInPlainUnitsWithTheScaleFactorsAppliedExactly) {
    // Na+ of Shock and Helgeson (1988): a1 = 1.839 (x10 cal/(mol bar)), a2 = -2.285
    // (x10^-2 cal/mol), a4 = -2.726 (x10^-4 cal K/mol), c2 = -2.981 (x10^-4), omega
    // = 0.3306 (x10^-5 cal/mol): each the double nearest the scaled decimal.
    const Species& na = *shipped().find("Na+").species;
    EXPECT_EQ(*na.hkf.a1, 0.1839);
    EXPECT_EQ(*na.hkf.a2, -228.5);
    EXPECT_EQ(*na.hkf.a4, -27260);
    EXPECT_EQ(*na.hkf.c2, -29810);
    EXPECT_EQ(*na.hkf.omega, 33060);
    EXPECT_EQ(*na.hkf.z, 1);
    // Boehmite of Hemingway et al. (1991), given in joules: G = -918400 J/mol
    // becomes the double nearest -918400 / 4.184 cal/mol.
    const Species& bhm = *shipped().find("boehmite").species;
    EXPECT_EQ(bhm.source_units, "J");
    EXPECT_EQ(*bhm.G, *formats::exact_decimal_joules_as_calories("-918400"));
    EXPECT_EQ(bhm.ref1, "HRA91");  // inorganic_cr.csv's row, not Helgeson et al. (1978)
    EXPECT_EQ(shipped().reference("HRA91")->year, "1991");
    EXPECT_EQ(shipped().reference("CWM89")->author, "J. D. Cox, D. D. Wagman and V. A. Medvedev");
}

TEST(CatalogueLookup, EveryValueReadsBackExactlyFromTheWrittenTable) {
    const std::vector<Species>& all = shipped().species();
    const std::string text = formats::write_catalogue_species(shipped());
    const std::vector<Species> back = formats::read_species_table(text, "again.csv");
    ASSERT_EQ(back.size(), all.size());
    auto same = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
    };
    for (size_t i = 0; i < all.size(); ++i) {
        const Species &a = all[i], &b = back[i];
        SCOPED_TRACE(a.name + " " + a.state);
        if (!a.filled) {
            EXPECT_TRUE(same(a.G, b.G) && same(a.H, b.H) && same(a.S, b.S));
        }
        EXPECT_TRUE(same(a.V, b.V) && same(a.Cp, b.Cp));
        EXPECT_TRUE(same(a.hkf.a1, b.hkf.a1) && same(a.hkf.a2, b.hkf.a2) && same(a.hkf.a3, b.hkf.a3) &&
                    same(a.hkf.a4, b.hkf.a4) && same(a.hkf.c1, b.hkf.c1) && same(a.hkf.c2, b.hkf.c2) &&
                    same(a.hkf.omega, b.hkf.omega) && same(a.hkf.z, b.hkf.z));
        EXPECT_TRUE(same(a.cgl.a, b.cgl.a) && same(a.cgl.b, b.cgl.b) && same(a.cgl.c, b.cgl.c) &&
                    same(a.cgl.d, b.cgl.d) && same(a.cgl.e, b.cgl.e) && same(a.cgl.f, b.cgl.f) &&
                    same(a.cgl.lambda, b.cgl.lambda) && same(a.T_max, b.T_max));
        EXPECT_EQ(a.limit, b.limit);
    }
}

// A user's table in the OBIGT format: calcite's G changed, a new aqueous
// species, and a row for a new mineral given in joules.
const char kUserTable[] =
    "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
    "omega.lambda,z.T\n"
    "calcite,Cal,CaCO3,cr,me,NA,2024-01-01,CGL,cal,-269900,-288552,22.15,NA,36.934,24.98,0.00524,-620000,0,0,0,0,"
    "1200\n"
    "NaCl,NA,NaCl,aq,me,NA,2024-01-01,HKF,cal,-93500,-97300,28,9,22,5.4,3,3.2,-3,10,-2,0.3,0\n"
    "\"new mineral\",Nm,MgO,cr,me,NA,2024-01-01,CGL,J,-569196,-601600,26.95,NA,11.248,47.26,0.00752,-1000000,0,0,"
    "0,0,-2000\n";

TEST(CatalogueAdd, RowsReplaceThoseOfTheSameNameAndStateOrAreAdded) {
    Catalogue c = shipped();
    const size_t before = c.species().size();
    const std::vector<std::string> notes = formats::add_species_file(c, kUserTable, "mine.csv");
    const std::string shipped_file = source_dir() + "/data/catalogue/species.csv";
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "calcite (cr) of " + shipped_file + " line 1975 replaced by mine.csv line 2",
                         "NaCl (aq) of " + shipped_file + " line 342 replaced by mine.csv line 3"}));
    EXPECT_EQ(c.species().size(), before + 1);  // only the new mineral is new
    const Lookup cal = c.find("calcite");
    ASSERT_TRUE(cal.found());
    EXPECT_EQ(*cal.species->G, -269900);
    EXPECT_EQ(cal.species->origin, "mine.csv line 2");
    EXPECT_EQ(c.find("NaCl(aq)").species->ref1, "me");
    const Lookup nm = c.find("Nm");
    ASSERT_TRUE(nm.found()) << nm.message;
    EXPECT_EQ(nm.species->name, "new mineral");
    EXPECT_EQ(*nm.species->G, *formats::exact_decimal_joules_as_calories("-569196"));
    EXPECT_EQ(c.status(*nm.species), "ok");
    // The shipped catalogue is untouched, and the same rows in QELT's own
    // format do the same.
    EXPECT_EQ(*shipped().find("calcite").species->G, -269880);
    std::vector<Species> rows = formats::read_obigt_table(kUserTable, "mine.csv");
    Catalogue d = shipped();
    Catalogue mine;
    mine.add(rows);
    formats::add_species_file(d, formats::write_catalogue_species(mine), "mine2.csv");
    EXPECT_EQ(*d.find("calcite").species->G, -269900);
    EXPECT_EQ(d.find("Nm").species->G, nm.species->G);
}

TEST(CatalogueAdd, AFaultyTableIsRefusedWithFileLineAndColumnAndChangesNothing) {
    const std::string header =
        "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
        "omega.lambda,z.T\n";
    const std::string row = "NaCl,NA,NaCl,aq,me,NA,2024,HKF,cal,-93500,-97300,28,9,22,5.4,3,3.2,-3,10,-2,0.3,0\n";
    struct Bad {
        std::string text;
        const char* message;
    };
    const Bad cases[] = {
        {header + row + row, "mine.csv line 3: NaCl (aq) is there twice, first at mine.csv line 2"},
        {header + "NaCl,NA,NaCl,aq,me,NA,2024,HKF,kcal,1,1,1,1,1,1,1,1,1,1,1,1,0\n",
         "mine.csv line 2, column E_units: \"kcal\" is neither cal nor J"},
        {header + "NaCl,NA,NaCl,aq,me,NA,2024,HKF,cal,1,1,1,1,1,1,1,1,1,1,1,1\n",
         "mine.csv line 2: 21 fields, the header has 22"},
        {header + "NaCl,NA,NaCl,liquid,me,NA,2024,HKF,cal,1,1,1,1,1,1,1,1,1,1,1,1,0\n",
         "mine.csv line 2, column state: \"liquid\" is not a state (aq, gas, liq, cr, cr2, ...)"},
        {header + "NaCl,NA,NaCl,cr,me,NA,2024,HKF,cal,1,1,1,1,1,1,1,1,1,1,1,1,0\n",
         "mine.csv line 2, column model: the HKF model is for aqueous species, and the state is cr"},
        {header + "NaCl,NA,NaCl,aq,me,NA,2024,HKF,cal,-93 500,1,1,1,1,1,1,1,1,1,1,1,0\n",
         "mine.csv line 2, column G: \"-93 500\" is not a number"},
        {"name,formula,state,model,E_units,Gibbs\n", "mine.csv line 1: \"Gibbs\" is not a column of the format"},
        {"name,formula,state,E_units\n", "mine.csv line 1: the column model is missing"},
        {"name,formula\n", "mine.csv line 1: neither an OBIGT header (with E_units) nor a QELT species header "
                           "(with G(cal/mol))"},
        {header + "\"NaCl,NA\n", "mine.csv line 2: a quote is not closed"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.message);
        Catalogue c = shipped();
        try {
            formats::add_species_file(c, b.text, "mine.csv");
            ADD_FAILURE() << "added without complaint";
        } catch (const formats::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
        EXPECT_EQ(c.species().size(), shipped().species().size());
        EXPECT_EQ(c.find("NaCl(aq)").species->ref1, shipped().find("NaCl(aq)").species->ref1);
    }
    Catalogue c;
    try {
        formats::add_species_file(c, "/nonexistent/mine.csv");
        ADD_FAILURE();
    } catch (const formats::FormatError& e) {
        EXPECT_STREQ(e.what(), "cannot read /nonexistent/mine.csv: No such file or directory");
    }
}

TEST(CatalogueFill, OneMissingValueFromTheOtherTwoAndTheElementsEntropies) {
    // CO2(g) and CO(g) of Wagman et al. (1982, the NBS tables; OBIGT key
    // WEP+82) and Shock (1993), whose G, H and S agree with the CODATA element
    // entropies (Cox et al. 1989) to a fraction of a calorie: each of the
    // three, left out, comes back from the other two that closely.
    const char* const names[] = {"CO2(g)", "CO(g)"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Species tabulated = *shipped().find(name).species;
        ASSERT_EQ(tabulated.filled, 0);
        for (char which : {'G', 'H', 'S'}) {
            Species s = tabulated;
            (which == 'G' ? s.G : which == 'H' ? s.H : s.S).reset();
            s.name = "copy";
            Catalogue c;
            c.set_elements(shipped().elements());
            c.add({s});
            const Species& f = c.species().front();
            EXPECT_EQ(f.filled, which);
            EXPECT_EQ(c.status(f), std::string("computed:") + which);
            EXPECT_TRUE(c.computable(f));
            EXPECT_NEAR(*f.G, *tabulated.G, 0.5);
            EXPECT_NEAR(*f.H, *tabulated.H, 0.5);
            EXPECT_NEAR(*f.S, *tabulated.S, 0.5 / 298.15);
        }
    }
    // The relation itself, for CO2: S_elements = S(C, graphite) + S(O2, gas).
    const Species& co2 = *shipped().find("CO2(g)").species;
    const double Se = *shipped().element("C")->S + *shipped().element("O")->S;
    EXPECT_DOUBLE_EQ(*shipped().element_entropy(co2), Se);
    // A charge counts as the element Z: -1/2 S(H2) per unit of positive charge.
    const Species& ca = *shipped().find("Ca+2").species;
    EXPECT_DOUBLE_EQ(*shipped().element_entropy(ca), *shipped().element("Ca")->S - *shipped().element("H")->S);
    // Two missing: not filled, and refused.
    const Lookup aeg = shipped().find("aegerine");
    ASSERT_TRUE(aeg.found());
    EXPECT_EQ(shipped().status(*aeg.species), "incomplete:G,H");
    EXPECT_FALSE(shipped().computable(*aeg.species));
    EXPECT_EQ(shipped().status(*shipped().phases(*aeg.species)[1]), "computed:H");
}

TEST(CatalogueStatus, RowsOfAnotherModelAreKeptAndMarkedUnsupported) {
    const Lookup w = shipped().find("water");
    ASSERT_TRUE(w.found());
    EXPECT_EQ(w.species->model, formats::Model::Other);
    EXPECT_EQ(shipped().status(*w.species), "unsupported-model:H2O;incomplete:G,H,S");
    EXPECT_FALSE(shipped().computable(*w.species));
    size_t computable = 0;
    for (const Species& s : shipped().species()) computable += shipped().computable(s);
    EXPECT_GT(computable, 2900u);
}

}  // namespace
}  // namespace qelt::testing

namespace qelt::formats {
namespace {

// The catalogue of the rows some keys name finds those keys as the whole
// catalogue does: the same answer (the same row, or the same candidates and
// message), for the names, abbreviations and formulas of rows across the
// whole table.
TEST(CatalogueNamed, FindsWhatTheWholeFinds) {
    const std::string folder = testing::source_dir() + "/data/catalogue";
    const std::string species = testing::read_text(folder + "/species.csv"),
                      references = testing::read_text(folder + "/references.csv"),
                      elements = testing::read_text(folder + "/elements.csv");
    const Catalogue whole = read_catalogue(species, references, elements, folder);
    auto same = [&](const std::string& key) {
        const Catalogue named = read_catalogue_named(species, references, elements, folder, {key});
        const Lookup a = named.find(key), b = whole.find(key);
        if (!b.found()) return;  // a miss is for the whole catalogue
        ASSERT_TRUE(a.found()) << key;
        EXPECT_EQ(a.species->origin, b.species->origin) << key;
        EXPECT_EQ(named.status(*a.species), whole.status(*b.species)) << key;
        ASSERT_EQ(named.phases(*a.species).size(), whole.phases(*b.species).size()) << key;
    };
    int tried = 0;
    for (size_t i = 0; i < whole.species().size(); i += 7, ++tried) {
        const Species& s = whole.species()[i];
        same(s.name);
        if (!s.abbrv.empty()) same(s.abbrv);
        same(s.formula);
    }
    EXPECT_GT(tried, 400);
}

}  // namespace
}  // namespace qelt::formats
