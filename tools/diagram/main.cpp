#include <iostream>
#include <string>
#include <vector>

#include "tools/diagram/diagram_tool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qelt::diagram::run_diagram_tool(args, std::cout, std::cerr, qelt::calc::read_file_text, QELT_CATALOGUE_DIR);
}
