// A result file held as its lines, and the line sources that hand a few of
// them to the record layer with their line numbers in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/channels.hpp"

namespace qelt::exporter {

struct TextFile {
    std::string name;                // as given by the user, for messages
    std::vector<std::string> lines;  // without line ends (LF or CR LF)

    static TextFile from_text(std::string name, std::string_view text);
    size_t size() const { return lines.size(); }
    bool blank(size_t i) const;
};

// Reads the file at path; false when it cannot be opened, with the reason in why.
bool load_text_file(const std::string& path, TextFile& file, std::string& why);

// Lines served in order, each reporting the line number it carries (0 for a
// line that stands in for one absent from the file).
class NumberedLines : public LineSource {
public:
    explicit NumberedLines(std::string name) : LineSource(std::move(name)) {}
    void add(std::string text, int number) {
        lines_.push_back(std::move(text));
        numbers_.push_back(number);
    }
    bool next(std::string_view& line) override;
    void rewind() override {
        next_ = 0;
        line_ = 0;
    }

private:
    std::vector<std::string> lines_;
    std::vector<int> numbers_;
    size_t next_ = 0;
};

}  // namespace qelt::exporter
