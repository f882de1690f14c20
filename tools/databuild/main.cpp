#include <iostream>
#include <string>
#include <vector>

#include "records/channels.hpp"
#include "tools/databuild/command_line.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qelt::databuild::run_databuild_tool(args, std::cout, std::cerr, qelt::read_whole_file,
                                               qelt::write_whole_file);
}
