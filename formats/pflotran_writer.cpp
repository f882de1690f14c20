#include "formats/pflotran_writer.hpp"

#include <cmath>

#include "formats/exact_decimal.hpp"
#include "formats/llnl_entries.hpp"

namespace qelt::formats::pflotran {

File pflotran_file(const formats::Database& d, std::vector<std::string>& notes) {
    const DatabaseFacts& f = d.facts;
    const llnl::Entries entries = llnl::llnl_entries(d, {}, notes);
    File out;
    out.comments = {
        "# PFLOTRAN database written by qelt-dbgen (QELT " + (f.version.empty() ? std::string("unknown version") : f.version) + ")",
        "# command: " + f.command_line,
        "# water: " + f.water,
        "# models: " + f.models,
        f.pressure_bar ? "# pressure: every log K is for " + shortest_text(*f.pressure_bar) +
                             " bar, not the saturation pressure PFLOTRAN's LLNL files are for"
                       : std::string("# pressure: every log K is for psat, the larger of 1 bar and the saturation pressure"),
        "# activity: PFLOTRAN computes its own activity coefficients (and Debye-Huckel parameters); the a0 are the "
        "catalogue's (the LLNL set of data0.com.V8.R6), else " + f.ion_size_rule,
        "# log K of each dissociation reaction at each temperature point, computed by QELT; 500. where there is none",
        "# names: data0.com.V8.R6's where the catalogue knows them, else the catalogue's",
    };
    for (const DebyeHuckelPoint& p : f.debye_huckel) out.temperatures.push_back(p.T_C);
    for (const llnl::Entry& e : entries.entries) {
        Entry x;
        x.name = e.name;
        x.gfw = e.molecular_weight.value_or(0);
        for (size_t k = 1; k < e.reaction.size(); ++k) x.reaction.push_back({e.reaction[k].coefficient, e.reaction[k].name});
        x.log_k = e.log_k;
        const FittedReaction* r = e.source;
        switch (e.section) {
        case llnl::Section::Basis:
            x.a0 = e.name == "H2O" || e.name == "O2(g)" ? 3.0 : r && r->ion_size ? *r->ion_size : 0.0;
            x.charge = e.charge.value_or(0);
            x.log_k.clear();
            out.primary.push_back(std::move(x));
            break;
        case llnl::Section::Auxiliary:
        case llnl::Section::Aqueous:
            x.a0 = r && r->ion_size ? *r->ion_size : 0.0;
            x.charge = e.charge.value_or(0);
            out.secondary.push_back(std::move(x));
            break;
        case llnl::Section::Gas:
        case llnl::Section::Solid:
            x.molar_volume = r ? r->molar_volume.value_or(0) : 0;
            (e.section == llnl::Section::Gas ? out.gases : out.minerals).push_back(std::move(x));
            break;
        }
    }
    return out;
}

std::string write_pflotran_database(const formats::Database& database, std::vector<std::string>& notes) {
    return write(pflotran_file(database, notes));
}

}  // namespace qelt::formats::pflotran
