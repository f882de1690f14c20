// PFLOTRAN's geochemical database: free format, names in single quotes.
//
//   'temperature points' n T1 .. Tn
//   primary species      'name' a0 charge gfw                                   'null' 0 0 0
//   secondary species    'name' m (coef 'species')*m logK*n a0 charge gfw       'null' 1 0. '0' 0. ...
//   gases                'name' Vm m (coef 'species')*m logK*n gfw              'null' 0. 1 1. '0' 0. ...
//   minerals             'name' Vm m (coef 'species')*m logK*n gfw              'null' 0. 1 0. '0' 0. ...
//   surface complexes    'name' m (coef 'species')*m logK*n charge gfw          'null' 1 0. '0' 0. ...
//
// a0 in angstrom, Vm in cm3/mol, log K of the dissociation reaction (the
// entry = the sum of its terms), 500. where there is none. An entry may end
// with a quoted tag (its source). The reader also takes what PFLOTRAN's own
// file has in places: unquoted names, Fortran exponents (500.d0), and a
// gas with a0 and charge before its weight; the writer quotes every name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelt::formats::pflotran {

struct Term {
    double coefficient = 0;
    std::string name;
};

struct Entry {
    std::string name;
    std::optional<double> a0, charge;  // primary and secondary species (a surface complex: charge)
    std::optional<double> molar_volume;  // gases and minerals, cm3/mol
    double gfw = 0;                      // g/mol
    std::vector<Term> reaction;          // all but the primary species
    std::vector<double> log_k;           // one a temperature point
    std::string tag;                     // the quoted tag at the end, if any
    std::vector<std::string> ignored = {};  // what follows the tag on its line, which PFLOTRAN does not read
};

struct File {
    std::vector<double> temperatures;  // degC
    std::vector<Entry> primary, secondary, gases, minerals, surface;
    std::vector<std::string> comments;  // lines starting with '#' before the first line, as written
};

// file names the text in messages; a line that is not of its block's shape,
// or a block without its 'null' line, is a FormatError naming the line.
File read(std::string_view text, const std::string& file);

std::string write(const File& f);

// A number as the writer puts it: 4 decimals (the temperatures: as short as they read, with a point).
std::string value_text(double v);

}  // namespace qelt::formats::pflotran
