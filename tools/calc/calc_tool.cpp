#include "tools/calc/calc_tool.hpp"

#include <ostream>

#include "calculation/calc_errors.hpp"
#include "calculation/calculation_request.hpp"
#include "tools/calc/command_line.hpp"
#include "calculation/empty_rows.hpp"
#include "calculation/file_lines.hpp"
#include "tools/calc/results.hpp"

namespace qelt::calc {

int run_calc_tool(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ReadFile& read_file,
                  const std::string& default_catalogue) {
    auto say = [&](const std::string& message) { err << "qelt-calc: " << message << "\n"; };
    try {
        const CalcOptions o = parse_arguments(args);
        if (o.help) {
            out << o.help_text << std::flush;
            return out ? kDone : kNoOutput;
        }
        CalcRequest request = o.request;
        for (const std::string& e : o.equations) request.equations.push_back({e, ""});
        if (!o.file.empty()) {
            std::string why;
            const std::optional<std::string> text = read_file(o.file, why);
            if (!text) throw CalcError(Fault::BadInput, "--file " + o.file + ": " + why);
            for (const FileLine& e : lines_of_file(*text))
                request.equations.push_back({e.text, o.file + " line " + std::to_string(e.line) + ": "});
            if (request.equations.empty())
                throw CalcError(Fault::BadInput, "--file " + o.file + ": no equation in it");
        }
        if (request.catalogue.empty()) request.catalogue = default_catalogue;
        const PreparedCalculation c = prepare_calculation(request, read_file);
        for (const std::string& m : c.unsupported) say(m);
        // The warnings reach standard error in every format (the table and
        // the JSON hold them too).
        for (const std::string& w : c.header.warnings) say("warning: " + w);

        ResultWriter writer(out, o.format, o.units);
        EmptyRows empty;
        writer.begin(c.header);
        compute_rows(c, [&](const ResultRow& row) {
            writer.row(row);
            empty.observe(row);
        });
        writer.end();
        if (!out) {
            say("the results could not be written to standard output");
            return kNoOutput;
        }
        for (const std::string& m : empty.messages()) say(m);
        if (!c.unsupported.empty()) return kBadSpecies;
        if (!empty.any_value()) {
            say("no row of the request has a value");
            return kNoValue;
        }
        return kDone;
    } catch (const CalcError& e) {
        // One line a fault.
        const std::string m = e.what();
        for (size_t start = 0; start <= m.size();) {
            size_t end = m.find('\n', start);
            if (end == std::string::npos) end = m.size();
            say(m.substr(start, end - start));
            start = end + 1;
        }
        return exit_status(e.fault);
    }
}

}  // namespace qelt::calc
