#include <iostream>
#include <string>
#include <vector>

#include "calculation/calculation_request.hpp"
#include "tools/dbgen/dbgen_tool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qelt::dbgen::run_dbgen_tool(args, std::cout, std::cerr, qelt::calc::read_file_text, QELT_CATALOGUE_DIR,
                                       QELT_VERSION);
}
