#include "console/program.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "console/main_loop.hpp"
#include "console/startup.hpp"
#include "console/tables.hpp"
#include "records/errors.hpp"

namespace qelt {

namespace {

// The faults of one run, each reported once, in the order they happened.
class Faults {
public:
    void note(const RunError& e) {
        std::string message = e.what();
        // A name read from a damaged file may hold zero characters: they show as blanks.
        for (char& c : message)
            if (c == '\0') c = ' ';
        if (std::find(messages_.begin(), messages_.end(), message) != messages_.end()) return;
        messages_.push_back(message);
        hints_.push_back(e.hint);
    }
    bool any() const { return !messages_.empty(); }
    void report(std::ostream& err) const {
        for (size_t i = 0; i < messages_.size(); ++i) {
            err << "qelt: " << messages_[i] << '\n';
            if (!hints_[i].empty()) err << hints_[i] << '\n';
        }
        err.flush();
    }

private:
    std::vector<std::string> messages_, hints_;
};

}  // namespace

int run_qelt(std::istream& in, std::ostream& out, std::ostream& err, FileSystem& fs) {
    reset_tables();
    reset_driver_state();
    unbind_all_channels();
    StreamSink console_out(out);
    StreamSource console_in("the console", in, &console_out);
    bind_input(5, &console_in);
    bind_output(5, &console_out);
    FileUnits.unit(kConsole) = 5;
    int status = 0;
    Faults faults;
    {
        FileSet files;
        try {
            open_file_set(fs, files);
            start_up();
            main_loop();
        } catch (const RunError& e) {
            faults.note(e);
        } catch (const RunStop& stop) {
            status = stop.status;
        }
        // Every result file is flushed and closed, each checked, whatever
        // ended the run; then the screen, so that it shows everything before
        // the error report.
        for (auto& file : files.outputs) {
            if (!file) continue;
            try {
                file->close();
            } catch (const RunError& e) {
                faults.note(e);
            }
        }
        console_out.flush();
        // A screen that failed did not stop the run: it is reported last.
        if (!console_out.failure().empty()) faults.note(RunError(console_out.failure()));
        unbind_all_channels();
    }
    if (faults.any()) {
        faults.report(err);
        status = 1;
    }
    return status;
}

}  // namespace qelt
