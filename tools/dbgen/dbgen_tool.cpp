#include "tools/dbgen/dbgen_tool.hpp"

#include <ostream>

#include "calculation/calc_errors.hpp"
#include "calculation/front_seams.hpp"
#include "calculation/calculation_request.hpp"
#include "tools/dbgen/dbgen_options.hpp"

namespace qelt::dbgen {

namespace {

// The command line as one text, an argument with blanks or quotes in quotes.
std::string command_text(std::span<const std::string> args) {
    std::string s = "qelt-dbgen";
    for (const std::string& a : args) {
        const bool quote = a.empty() || a.find_first_of(" \t\"'$()#;") != std::string::npos;
        s += " ";
        s += quote ? "\"" + a + "\"" : a;
    }
    return s;
}

}  // namespace

int run_dbgen_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file,
                   const std::string& default_catalogue, const std::string& version) {
    auto say = [&](const std::string& message) {
        size_t start = 0;
        while (start <= message.size()) {
            size_t end = message.find('\n', start);
            if (end == std::string::npos) end = message.size();
            err << "qelt-dbgen: " << message.substr(start, end - start) << "\n";
            start = end + 1;
        }
    };
    try {
        DbgenOptions o = parse_dbgen_arguments(args);
        if (o.help) {
            out << o.help_text << std::flush;
            return out ? kDone : kBadInput;
        }
        const std::string folder = o.catalogue.empty() ? default_catalogue : o.catalogue;
        formats::Catalogue catalogue;
        try {
            catalogue = calc::read_catalogue_of(folder, read_file, o.request.sets);
        } catch (const calc::CalcError& e) {
            throw DbgenError(Fault::BadInput, e.what());
        }
        o.request.command_line = command_text(args);
        o.request.version = version;
        o.request.catalogue_dir = o.catalogue.empty() ? "QELT's shipped catalogue" : o.catalogue;
        const DbgenResult result = generate_database(o.request, catalogue, read_file);

        std::string why;
        if (!o.report.empty() && !replace_file(o.report, report_csv(result.report), why)) {
            say("--report " + o.report + ": cannot be written: " + why);
            return kNoOutput;
        }
        if (o.output.empty() || o.output == "-") {
            out << result.database_text << std::flush;
            if (!out) {
                say("the database could not be written to standard output");
                return kNoOutput;
            }
        } else if (!replace_file(o.output, result.database_text, why)) {
            say("--output " + o.output + ": cannot be written: " + why);
            return kNoOutput;
        }
        for (const std::string& w : result.warnings) say("warning: " + w);
        if (!result.left_out.empty())
            say(std::to_string(result.left_out.size()) + " species left out (listed in the database's header)");
        return kDone;
    } catch (const DbgenError& e) {
        say(e.what());
        return exit_status(e.fault);
    }
}

}  // namespace qelt::dbgen
