#include <iostream>
#include <string>
#include <vector>

#include "records/channels.hpp"
#include "tools/water/command_line.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qelt::water::run_water_tool(args, std::cout, std::cerr, qelt::write_whole_file);
}
