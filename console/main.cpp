#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "console/command_line.hpp"
#include "console/program.hpp"

namespace {

// Standard input, output and error are open: a closed one gets /dev/null, so
// that no result file opened later takes its descriptor and receives the
// dialogue or the error reports. False when /dev/null cannot be opened.
bool open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The descriptors below fd are open, so the lowest free one is fd.
        int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) return false;
        if (opened != fd) {
            if (::dup2(opened, fd) < 0) return false;
            ::close(opened);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!open_standard_descriptors()) return 1;
    // A broken pipe on standard output is a failed write, reported as such.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto status = qelt::answer_command_line(args, std::cout, std::cerr)) return *status;
    qelt::DiskFileSystem files;
    return qelt::run_qelt(std::cin, std::cout, std::cerr, files);
}
