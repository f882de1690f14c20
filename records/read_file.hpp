// Reading a whole file, the one seam through which every engine reads: a
// caller may pass its own (a test's files in memory), or read_file_text.
// Writing is replace_file (records/replace_file.hpp).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qelt {

// The text of the file at path, or nothing with the reason in why.
using ReadFile = std::function<std::optional<std::string>(const std::string& path, std::string& why)>;

// A file's text through the standard library: nothing for a folder ("is a
// folder, not a file"), a file that cannot be opened or read.
std::optional<std::string> read_file_text(const std::string& path, std::string& why);

}  // namespace qelt
