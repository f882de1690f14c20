// Writing a whole file so that it is either all there or as it was: the text
// goes to a temporary file beside the target, which is renamed over the
// target once every byte of it is written, flushed and closed. On any failure
// the temporary file is removed and the target is left as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qelt {

// The bytes' way onto an open file: writes all of bytes to fd, or returns
// false with errno set. A test passes one that fails part way.
using WriteBytes = std::function<bool(int fd, std::string_view bytes)>;

// write(2) until every byte is written.
bool write_all_bytes(int fd, std::string_view bytes);

// Replaces the file at path by text. A target that exists and is not a
// regular file (a device such as /dev/null or /dev/full, a pipe) is written
// in place, since nothing can be renamed over it; a symbolic link is
// followed, so that the file it names is the one replaced. On failure false,
// with the reason in why ("No space left on device").
bool replace_file(const std::string& path, std::string_view text, std::string& why,
                  const WriteBytes& write = write_all_bytes);

}  // namespace qelt
