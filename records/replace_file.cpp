#include "records/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace qelt {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes text into an open descriptor and closes it; false with errno set.
bool fill_and_close(int fd, std::string_view text, const WriteBytes& write, bool sync) {
    bool ok = write(fd, text);
    int error = errno;
    if (ok && sync && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {  // EINVAL: a device or pipe
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    errno = error;
    return ok;
}

// The file a path stands for: a symbolic link's target where it has one.
std::string followed(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string out(real);
    std::free(real);
    return out;
}

}  // namespace

bool write_all_bytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool replace_file(const std::string& path, std::string_view text, std::string& why, const WriteBytes& write) {
    const std::string target = followed(path);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        why = reason(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: written where it is.
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0 || !fill_and_close(fd, text, write, false)) {
            why = reason(errno);
            return false;
        }
        return true;
    }

    // The temporary file beside the target, so that the rename stays on one
    // file system; created with the process's umask, then given the mode of
    // the file it replaces.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = reason(errno);
        return false;
    }
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
    if (!fill_and_close(fd, text, write, true) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        why = reason(error);
        return false;
    }
    return true;
}

}  // namespace qelt
