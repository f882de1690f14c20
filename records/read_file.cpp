#include "records/read_file.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qelt {

std::optional<std::string> read_file_text(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    // The whole file at once where its size is known (the catalogue is read
    // at every start), else through a stream.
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
}

}  // namespace qelt
