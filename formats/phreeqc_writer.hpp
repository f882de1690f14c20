// A fitted database (fitted_database.hpp) as a PHREEQC database, laid out as
// PHREEQC's own files are: the header as comment lines, then
// SOLUTION_MASTER_SPECIES, SOLUTION_SPECIES and PHASES. Each species and
// phase carries log_k, -delta_h in kJ/mol, -analytical_expression A1 .. A6,
// -gamma where it has one, and a comment line with the range of the fit, its
// largest and rms residual, the fit's offset at 25 C and the references.
// Reading the text back (phreeqc_database.hpp) and writing it again gives
// the same text.
#pragma once

#include <string>

#include "formats/database.hpp"
#include "formats/fitted_database.hpp"
#include "formats/phreeqc_database.hpp"

namespace qelt::formats::phreeqc {

// A database's facts as PHREEQC's rows, by PHREEQC's own conventions: the
// E, H(+1) and O(-2) rows, the gram formula weights of phreeqc.dat (N as N,
// C as HCO3, S as SO4, Si as SiO2), the Alkalinity row (mg/L as CaCO3, the
// number 50.05) and C(+4) always, and the header that says what PHREEQC's
// reader should know (its pressure correction, the pe range, Davies).
FittedDatabase phreeqc_rows(const formats::Database& database);

Database to_phreeqc_database(const FittedDatabase& database);

// write_database(to_phreeqc_database(database))
std::string write_phreeqc_database(const FittedDatabase& database);
std::string write_phreeqc_database(const formats::Database& database);

// The comment line of a reaction, without its '#': "log K fitted over 0-300 C:
// largest residual 0.0012, rms 0.00034, fit - log_k at 25 C -0.0002;
// references: SHS89, JOH92".
std::string fit_comment(const FittedReaction& reaction);

}  // namespace qelt::formats::phreeqc
