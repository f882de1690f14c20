#include <iostream>
#include <string>
#include <vector>

#include "tools/calc/calc_tool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qelt::calc::run_calc_tool(args, std::cout, std::cerr, qelt::calc::read_file_text, QELT_CATALOGUE_DIR);
}
