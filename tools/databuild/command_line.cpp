#include "tools/databuild/command_line.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "formats/catalogue_files.hpp"
#include "tools/databuild/activity_build.hpp"
#include "tools/databuild/build_errors.hpp"
#include "tools/databuild/catalogue_build.hpp"
#include "tools/databuild/model_sets_build.hpp"
#include "formats/model_sets.hpp"
#include "tools/databuild/data_files.hpp"

namespace qelt::databuild {

const char kUsage[] =
    "Usage: qelt-databuild SOURCES OUTPUT\n"
    "       qelt-databuild --catalogue OBIGT CATALOGUE\n"
    "       qelt-databuild --activity DATA_SOURCES CATALOGUE\n"
    "       qelt-databuild --help\n"
    "\n"
    "Writes the example data files of QELT, NION.DAT, NGAS.DAT, NMINERAL.DAT and\n"
    "VORNADEX.DAT, into the folder OUTPUT, from the cited source tables in the folder\n"
    "SOURCES: components.csv, aqueous.csv, gases.csv, minerals.csv and reactions.csv\n"
    "(their README.md gives the columns and the references). The water file\n"
    "NWATER.DAT is made by qelt-water.\n"
    "\n"
    "With --catalogue, writes the species catalogue (species.csv, references.csv and\n"
    "elements.csv) into the folder CATALOGUE from the tables of the OBIGT compilation\n"
    "in the folder OBIGT.\n"
    "\n"
    "With --activity, writes the catalogue's activity-model data (activity.csv: the\n"
    "ion sizes of the B-dot equation, Truesdell-Jones a and b) and LLNL names\n"
    "(llnl_names.csv) into the folder CATALOGUE, from the catalogue there and\n"
    "eq36/data0.com.V8.R6, phreeqc/llnl.dat and phreeqc/phreeqc.dat in the folder\n"
    "DATA_SOURCES, matched by formula and state.\n"
    "\n"
    "  --catalogue   build the species catalogue\n"
    "  --activity    build its activity-model data and LLNL names\n"
    "  --help        show this text\n"
    "\n"
    "Examples, from the top of the source tree:\n"
    "  qelt-databuild data/sources data\n"
    "  qelt-databuild --catalogue ../shared/data-sources/obigt data/catalogue\n"
    "  qelt-databuild --activity ../shared/data-sources data/catalogue\n";

ToolOptions parse_arguments(std::span<const std::string> args) {
    ToolOptions options;
    std::vector<std::string> folders;
    CLI::App app("qelt-databuild");
    app.set_help_flag("-h,--help");
    app.allow_extras();
    app.add_flag("--catalogue", options.catalogue);
    app.add_flag("--activity", options.activity);
    app.add_option("folders", folders);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        options.help = true;
        return options;
    } catch (const CLI::ParseError& e) {
        throw ArgumentError(e.what());
    }
    for (const std::string& a : app.remaining()) {
        if (a.size() > 1 && a[0] == '-') throw ArgumentError("unknown option " + a);
        folders.push_back(a);
    }
    for (const std::string& f : folders)
        if (f.empty()) throw ArgumentError("an empty folder name");
    if (options.catalogue && options.activity) throw ArgumentError("--catalogue and --activity are two runs");
    const char* what = options.catalogue  ? "the OBIGT tables and the catalogue"
                       : options.activity ? "the data sources and the catalogue"
                                          : "the sources and the output";
    if (folders.size() != 2)
        throw ArgumentError(std::string("two folders are needed, ") + what + "; " + std::to_string(folders.size()) +
                            " given");
    options.sources = folders[0];
    options.output = folders[1];
    return options;
}

namespace {

// Reads the named tables of a folder; throws BuildError for one that cannot be read.
std::map<std::string, std::string> read_tables(const std::string& folder, const std::vector<std::string>& names,
                                               const ReadFile& read_file) {
    std::map<std::string, std::string> texts;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        std::string why;
        if (!read_file(path, texts[name], why)) throw BuildError("cannot read " + path + ": " + why);
    }
    return texts;
}

// Writes the files into the folder, saying so on out; throws WriteError for one
// that cannot be written.
void write_files(const std::string& folder, const std::map<std::string, std::string>& files,
                 const std::vector<std::string>& order, const WriteFile& write_file, std::ostream& out) {
    for (const std::string& name : order) {
        const std::string path = folder + "/" + name;
        std::string why;
        if (!write_file(path, files.at(name), why)) throw WriteError("cannot write " + path + ": " + why);
        out << "wrote " << path << '\n';
    }
}

}  // namespace

int run_databuild_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                       const ReadFile& read_file, const WriteFile& write_file) {
    ToolOptions options;
    try {
        options = parse_arguments(args);
    } catch (const ArgumentError& e) {
        err << "qelt-databuild: " << e.what() << "\n" << kUsage;
        return 1;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    try {
        if (options.catalogue) {
            std::vector<std::string> names = kObigtSpeciesFiles;
            names.push_back(kObigtReferencesFile);
            names.push_back(kObigtElementsFile);
            names.push_back(kObigtBermanList);
            names.insert(names.end(), kObigtBermanFiles.begin(), kObigtBermanFiles.end());
            names.push_back(kObigtAdFile);
            const CatalogueFiles built = build_catalogue(read_tables(options.sources, names, read_file));
            for (const std::string& note : built.notes) out << "note: " << note << '\n';
            write_files(options.output, built.files,
                        {formats::kCatalogueSpeciesFile, formats::kCatalogueReferencesFile,
                         formats::kCatalogueElementsFile, formats::kCatalogueBermanFile, formats::kCatalogueAdFile},
                        write_file, out);
            return 0;
        }
        if (options.activity) {
            const std::vector<std::string> names = {formats::kCatalogueSpeciesFile, formats::kCatalogueReferencesFile,
                                                    formats::kCatalogueElementsFile};
            std::map<std::string, std::string> own = read_tables(options.output, names, read_file);
            const std::map<std::string, std::string> sources =
                read_tables(options.sources, {kData0File, kLlnlFile, kPhreeqcFile}, read_file);
            formats::Catalogue catalogue;
            try {
                catalogue = formats::read_catalogue(own[names[0]], own[names[1]], own[names[2]], options.output);
            } catch (const formats::FormatError& e) {
                throw BuildError(e.what());
            }
            const ActivityBuild built = build_activity(catalogue, sources.at(kData0File), sources.at(kLlnlFile),
                                                       sources.at(kPhreeqcFile));
            for (const std::string& note : built.notes) out << "note: " << note << '\n';
            write_files(options.output, built.files,
                        {formats::kCatalogueActivityFile, formats::kCatalogueLlnlNamesFile}, write_file, out);
            return 0;
        }
        const std::vector<std::string> sources(std::begin(kSourceFiles), std::end(kSourceFiles));
        std::vector<std::string> notes;
        const std::map<std::string, std::string> files =
            build_data_files(parse_source_tables(read_tables(options.sources, sources, read_file)), notes);
        for (const std::string& note : notes) out << "note: " << note << '\n';
        write_files(options.output, files, std::vector<std::string>(std::begin(kDataFiles), std::end(kDataFiles)),
                    write_file, out);
    } catch (const BuildError& e) {
        err << "qelt-databuild: " << e.what() << '\n';
        return 1;
    } catch (const WriteError& e) {
        err << "qelt-databuild: " << e.what() << '\n';
        return 3;
    }
    return 0;
}

}  // namespace qelt::databuild
