#include "console/command_line.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace qelt {

const char* const kHelpText =
    "qelt: apparent standard free energies of aqueous species, gases and minerals\n"
    "over a pressure-temperature grid, and the Delta G, log K and log(K/Q) of the\n"
    "reactions typed at the console; it also recomputes the log K of the gas and\n"
    "mineral entries of a thermodynamic database with its own models.\n"
    "\n"
    "Usage: qelt              the dialogue on the console (or answers piped in)\n"
    "       qelt --help       this text (also -h, --version)\n"
    "\n"
    "It works in the current folder. It reads, at start:\n"
    "  NION.DAT      aqueous species: revised-HKF parameters\n"
    "  NWATER.DAT    water on the pressure-temperature grid, and the default grid\n"
    "  NGAS.DAT      gases\n"
    "  NMINERAL.DAT  minerals\n"
    "  VORNADEX.DAT  the thermodynamic database of the database mode\n"
    "and writes anew at every run:\n"
    "  QELTOUT.DAT   the results of every reaction of the run\n"
    "  KLOG.DAT      database mode: the recomputed entries in the database layout\n"
    "  KDIFF.DAT     database mode: new minus stored log K of each entry\n"
    "Exit status 0 at the normal end, 1 after an error (reported on standard error).\n"
    "\n"
    "Example data: data/ of the source tree. `make run` there builds qelt, copies\n"
    "them into run/ and starts qelt in that folder.\n"
    "\n"
    "Companion programs, built with it (build/release/tools/<name>/):\n"
    "  qelt-water      writes NWATER.DAT for a grid of temperatures and pressures\n"
    "  qelt-databuild  writes NION.DAT, NGAS.DAT, NMINERAL.DAT and VORNADEX.DAT\n"
    "                  from the source tables of data/sources/\n"
    "  qelt-export     turns the result files into CSV tables, SVG plots and a page\n"
    "                  for a browser\n"
    "Each says more with --help.\n";

std::optional<int> answer_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args[0];
    if (args.size() == 1 && (first == "--help" || first == "-h" || first == "--version")) {
        errno = 0;
        out << kHelpText;
        out.flush();
        if (out) return 0;
        err << "qelt: standard output: " << (errno != 0 ? std::strerror(errno) : "write failed") << '\n';
        return 1;
    }
    const std::string* unknown = &args[args.size() > 1 ? 1 : 0];
    for (const std::string& a : args)
        if (a != "--help" && a != "-h" && a != "--version") {
            unknown = &a;
            break;
        }
    err << "qelt: unknown argument \"" << *unknown << "\" (qelt takes none; qelt --help says what it does)\n";
    return 1;
}

}  // namespace qelt
