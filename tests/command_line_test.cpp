// The command line of qelt: the help text, and any other argument refused.
#include <gtest/gtest.h>

#include <sstream>

#include "console/command_line.hpp"

namespace qelt {
namespace {

TEST(CommandLine, NoArgumentsRunTheDialogue) {
    std::ostringstream out, err;
    EXPECT_FALSE(answer_command_line({}, out, err).has_value());
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST(CommandLine, HelpSaysWhatTheProgramIsAndWhatItWorksWith) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        std::ostringstream out, err;
        EXPECT_EQ(answer_command_line({flag}, out, err), 0) << flag;
        EXPECT_EQ(out.str(), kHelpText);
        EXPECT_EQ(err.str(), "");
    }
    const std::string help = kHelpText;
    for (const char* word : {"NION.DAT", "NWATER.DAT", "NGAS.DAT", "NMINERAL.DAT", "VORNADEX.DAT", "QELTOUT.DAT",
                             "KLOG.DAT", "KDIFF.DAT", "current folder", "data/", "make run", "qelt-water",
                             "qelt-databuild", "qelt-export"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

TEST(CommandLine, AnyOtherArgumentIsOneLineAndStatus1) {
    const std::vector<std::string> cases[] = {{"-x"}, {"NION.DAT"}, {"--help", "more"}, {"-h", "-h", "run"}, {""}};
    const char* named[] = {"-x", "NION.DAT", "more", "run", ""};
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::ostringstream out, err;
        EXPECT_EQ(answer_command_line(cases[i], out, err), 1) << named[i];
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), std::string("qelt: unknown argument \"") + named[i] +
                                 "\" (qelt takes none; qelt --help says what it does)\n");
    }
}

TEST(CommandLine, HelpOnAScreenThatCannotBeWrittenIsAnError) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(answer_command_line({"--help"}, out, err), 1);
    EXPECT_EQ(err.str(), "qelt: standard output: write failed\n");
}

}  // namespace
}  // namespace qelt
