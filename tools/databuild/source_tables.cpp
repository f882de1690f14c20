// Reading the source tables and building all four files from them.
#include <utility>

#include "formats/exact_record.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::databuild {

const char* const kSourceFiles[5] = {"components.csv", "aqueous.csv", "gases.csv", "minerals.csv",
                                     "reactions.csv"};
const char* const kDataFiles[4] = {"NION.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT"};

namespace {

// Names are compared over 8 characters in QELT.
constexpr size_t kNameWidth = 8;

CsvTable parse(const std::map<std::string, std::string>& texts, const char* file) {
    auto it = texts.find(file);
    if (it == texts.end()) throw BuildError(std::string("the source table ") + file + " is missing");
    return CsvTable(file, it->second);
}

}  // namespace

SourceTables parse_source_tables(const std::map<std::string, std::string>& texts) {
    return SourceTables{parse(texts, kSourceFiles[0]), parse(texts, kSourceFiles[1]), parse(texts, kSourceFiles[2]),
                        parse(texts, kSourceFiles[3]), parse(texts, kSourceFiles[4])};
}

std::string checked_name(const CsvTable& table, int r, const char* column) {
    const std::string& name = table.cell(r, column);
    if (name.empty() || name.size() > kNameWidth)
        throw BuildError(table.where(r, column) + ": \"" + name + "\" is not a name of 1 to 8 characters");
    return name;
}

std::map<std::string, std::string> build_data_files(const SourceTables& tables, std::vector<std::string>& notes) {
    std::map<std::string, std::string> files;
    using Writer = void (*)(const SourceTables&, LineSink&, std::vector<std::string>&);
    const Writer writers[4] = {write_ion_file, write_gas_file, write_mineral_file, write_database_file};
    for (int i = 0; i < 4; ++i) {
        std::string& text = files[kDataFiles[i]];
        StringSink sink(text);
        try {
            writers[i](tables, sink, notes);
        } catch (const formats::UnfaithfulRecord& e) {
            throw BuildError(e.what());
        }
    }
    return files;
}

}  // namespace qelt::databuild
