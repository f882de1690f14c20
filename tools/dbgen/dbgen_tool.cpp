#include "tools/dbgen/dbgen_tool.hpp"

#include <fstream>
#include <ostream>

#include "tools/calc/calc_errors.hpp"
#include "tools/calc/calculation_request.hpp"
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

bool write_text(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    f.close();
    return bool(f);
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
            catalogue = calc::read_catalogue_of(folder, read_file);
        } catch (const calc::CalcError& e) {
            throw DbgenError(kBadInput, e.what());
        }
        o.request.command_line = command_text(args);
        o.request.version = version;
        o.request.catalogue_dir = o.catalogue.empty() ? "QELT's shipped catalogue" : o.catalogue;
        const DbgenResult result = generate_database(o.request, catalogue, read_file);

        if (!o.report.empty() && !write_text(o.report, report_csv(result.report))) {
            say("--report " + o.report + ": cannot be written");
            return kNoOutput;
        }
        if (o.output.empty() || o.output == "-") {
            out << result.database_text << std::flush;
            if (!out) {
                say("the database could not be written to standard output");
                return kNoOutput;
            }
        } else if (!write_text(o.output, result.database_text)) {
            say("--output " + o.output + ": cannot be written");
            return kNoOutput;
        }
        for (const std::string& w : result.warnings) say("warning: " + w);
        if (!result.left_out.empty())
            say(std::to_string(result.left_out.size()) + " species left out (listed in the database's header)");
        return kDone;
    } catch (const DbgenError& e) {
        say(e.what());
        return e.status;
    }
}

}  // namespace qelt::dbgen
