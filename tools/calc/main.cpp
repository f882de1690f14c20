#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/calc/calc_tool.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto read_file = [](const std::string& path, std::string& why) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot be opened";
            return std::nullopt;
        }
        // The whole file at once where its size is known (the catalogue is
        // read at every start), else through a stream.
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0 && in) {
            std::string text(size_t(size), '\0');
            in.read(text.data(), size);
            if (in.gcount() == size && !in.bad()) return text;
            in.clear();
            in.seekg(0, std::ios::beg);
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            why = "cannot be read";
            return std::nullopt;
        }
        return text.str();
    };
    return qelt::calc::run_calc_tool(args, std::cout, std::cerr, read_file, QELT_CATALOGUE_DIR);
}
