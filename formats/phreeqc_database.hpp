// A database in PHREEQC's format as a value, its reader and its writer.
//
// The file is a sequence of keyword blocks (a keyword is the first word of its
// line, in any case). Three are read into values: SOLUTION_MASTER_SPECIES
// (rows of element, master species, alkalinity, gram formula weight or
// formula, element gram formula weight), SOLUTION_SPECIES (entries headed by
// a reaction that defines the first species on its right) and PHASES
// (entries headed by the phase's name, then its reaction with the phase's
// formula first on the left). Every other block (EXCHANGE_*, SURFACE_*, RATES,
// LLNL_AQUEOUS_MODEL_PARAMETERS, NAMED_EXPRESSIONS, END, ...) is kept as its
// lines, byte for byte.
//
// Within the three blocks: '#' starts a comment, ';' separates options on one
// line, a '\' at the end of a line continues it on the next; options are read
// with or without their leading '-', in any case, under their aliases
// (-analytic, -analytical and -a_e for -analytical_expression, -mass_balance
// for -mole_balance, ...). Comment and blank lines are kept where they stand,
// in the entry they follow. A repeated option is kept too: PHREEQC uses the
// last, and so do the accessors.
//
// The writer lays a value out as PHREEQC's own files do: the keyword, master
// species in aligned columns, a species' reaction at the start of its line and
// its options indented by a tab, a phase's name at the start of its line and
// its reaction and options indented. Options are written under one spelling
// each (log_k, -delta_h, -analytical_expression, ...), numbers as the shortest
// text that reads back as the same double, so write(read(write(x))) is
// write(x).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qelt::formats::phreeqc {

// One side's term of a reaction: "2 H2O", "0.5 O2", "Ca+2" (coefficient 1).
struct Term {
    double coefficient = 1;
    std::string species;
    bool operator==(const Term&) const = default;
};

struct Reaction {
    std::vector<Term> left, right;
    bool operator==(const Reaction&) const = default;
};

// "2 H2O = O2 + 4 H+ + 4 e-": coefficients of 1 left out, terms joined by " + ".
std::string reaction_text(const Reaction& r);

enum class OptionKind {
    LogK,          // log_k K
    DeltaH,        // -delta_h H [unit]: kJ/mol when no unit; kcal, cal, kJ, J, each with or without /mol
    Analytic,      // -analytical_expression A1 .. A6 (one to six numbers, the rest 0)
    Gamma,         // -gamma a b (Debye-Hueckel ion size, b-dot)
    LlnlGamma,     // -llnl_gamma a
    Co2LlnlGamma,  // -co2_llnl_gamma
    NoCheck,       // -no_check: the reaction is not checked for balance
    Check,         // -check
    MoleBalance,   // -mole_balance formula (the species' formula for the mole balance)
    AddLogK,       // -add_logk name [coefficient]: a named expression's log K added
    AddConstant,   // -add_constant c
    Vm,            // -Vm numbers [unit]
    Dw,            // -dw numbers (diffusion coefficient and its parameters)
    Viscosity,     // -viscosity numbers
    ErmDdl,        // -erm_ddl factor
    ActivityWater, // -activity_water
    Tc,            // -T_c K (critical temperature of a gas)
    Pc,            // -P_c atm
    Omega,         // -Omega (acentric factor)
};

// The spelling the writer uses: "log_k", "-delta_h", "-analytical_expression", ...
std::string_view option_spelling(OptionKind kind);

struct Option {
    OptionKind kind = OptionKind::LogK;
    std::vector<double> values;
    // The unit of -delta_h and -Vm, the formula of -mole_balance, the
    // expression's name of -add_logk; empty otherwise.
    std::string text;
    // The comment at the end of the option's line, '#' and all; empty when none.
    std::string comment;
    bool operator==(const Option&) const = default;
};

// A comment or blank line, kept as it stands (leading blanks and all).
struct CommentLine {
    std::string text;
    bool operator==(const CommentLine&) const = default;
};

using EntryLine = std::variant<Option, CommentLine>;

// A SOLUTION_SPECIES or PHASES entry.
struct Entry {
    // PHASES: the phase's name, the words after it on its line ("289" of
    // "Willemite 289") and that line's comment. Empty for a species.
    std::string name, name_rest, name_comment;
    Reaction reaction;
    std::string reaction_comment;
    std::vector<EntryLine> lines;  // options and comment lines after the reaction, in order
    int line = 0;                  // the line of the entry's first line in its file (0: built in memory)

    // The species a SOLUTION_SPECIES entry defines: the first on the right.
    const std::string& species() const;
    // X = X
    bool is_identity() const;

    // The last option of that kind (the one PHREEQC uses), or nullptr.
    const Option* find(OptionKind kind) const;
    std::optional<double> log_k() const;
    std::optional<double> delta_h_kj() const;            // in kJ/mol, whatever unit it was written in
    std::optional<std::array<double, 6>> analytic() const;  // A1..A6, missing ones 0
    // Replaces the last option of its kind, or appends it.
    void set(Option option);
    // Appends a comment line.
    void add_comment(std::string text);

    bool operator==(const Entry& o) const {
        return name == o.name && name_rest == o.name_rest && name_comment == o.name_comment &&
               reaction == o.reaction && reaction_comment == o.reaction_comment && lines == o.lines;
    }
};

struct MasterSpecies {
    std::string element;      // "Fe", "Fe(+3)", "Alkalinity", "E"
    std::string species;      // "Fe+2", "Fe+3", "CO3-2", "e-"
    double alkalinity = 0;
    std::string gfw_formula;  // the formula (or number) of the gram formula weight: "HCO3", "0", "Ca0.5(CO3)0.5"
    std::optional<double> element_gfw;
    std::string comment;
    int line = 0;
    bool operator==(const MasterSpecies& o) const {
        return element == o.element && species == o.species && alkalinity == o.alkalinity &&
               gfw_formula == o.gfw_formula && element_gfw == o.element_gfw && comment == o.comment;
    }
};

using MasterLine = std::variant<MasterSpecies, CommentLine>;

enum class BlockKind { MasterSpecies, Species, Phases, Raw };

struct Block {
    std::string keyword;       // upper case: "SOLUTION_SPECIES", "RATES", ...
    std::string keyword_rest;  // what follows the keyword on its line, as it stands ("" or " 1-3 # ...")
    BlockKind kind = BlockKind::Raw;
    std::vector<CommentLine> preamble;  // comment lines before the first row or entry
    std::vector<MasterLine> masters;    // MasterSpecies
    std::vector<Entry> entries;         // Species, Phases
    std::vector<std::string> raw;       // Raw: the lines after the keyword line, as they stand
    int line = 0;
    bool operator==(const Block& o) const {
        return keyword == o.keyword && keyword_rest == o.keyword_rest && kind == o.kind &&
               preamble == o.preamble && masters == o.masters && entries == o.entries && raw == o.raw;
    }
};

// The kind of block a keyword opens (Raw for every keyword but the three).
BlockKind block_kind(std::string_view keyword);

struct Database {
    std::vector<CommentLine> header;  // lines before the first keyword
    std::vector<Block> blocks;
    bool operator==(const Database&) const = default;

    // Every master species row, species entry or phase entry, over all blocks
    // of its keyword, in order.
    std::vector<const MasterSpecies*> master_species() const;
    std::vector<const Entry*> species() const;
    std::vector<const Entry*> phases() const;
};

struct ReadResult {
    Database database;
    // "llnl.dat line 712: unknown option -foo in SOLUTION_SPECIES"; the
    // database holds all that could be read.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// file names the text in messages.
ReadResult read_database(std::string_view text, std::string_view file);

std::string write_database(const Database& database);

}  // namespace qelt::formats::phreeqc
