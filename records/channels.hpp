// Channels: the numbered line streams through which every record is read or
// written, and the file system behind them. The console and the file set sit
// behind this one seam, so a test can run a whole session from a string of
// answers with its files in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qelt {

// A source of lines: a file held in memory, or the console.
class LineSource {
public:
    explicit LineSource(std::string name) : name_(std::move(name)) {}
    virtual ~LineSource() = default;
    // The next line, without its line end; false at the end of the input.
    virtual bool next(std::string_view& line) = 0;
    // Back to the first line.
    virtual void rewind() = 0;
    const std::string& name() const { return name_; }
    // Number of the line last returned by next(), from 1.
    int line_number() const { return line_; }
    // True when the line last returned by next() was the last of the input and
    // had no line end: a file that may have been cut short there.
    virtual bool line_unended() const { return false; }

protected:
    std::string name_;
    int line_ = 0;
};

// A whole file read at open.
class MemorySource : public LineSource {
public:
    MemorySource(std::string name, std::string content)
        : LineSource(std::move(name)), data_(std::move(content)) {}
    bool next(std::string_view& line) override;
    void rewind() override {
        pos_ = 0;
        line_ = 0;
        unended_ = false;
    }
    bool line_unended() const override { return unended_; }

private:
    std::string data_;
    size_t pos_ = 0;
    bool unended_ = false;
};

class LineSink;

// Lines typed at the console (or piped in). It cannot be rewound. An answer
// is read up to kMaxAnswer characters; a longer line is read to its end but
// not kept: "<-- Answer longer than 1048576 characters, re-type" goes to the
// notices sink and the next line is read in its place. A line that runs on
// past kMaxDropped characters (an endless stream of bytes, not answers) ends
// the run with an error.
class StreamSource : public LineSource {
public:
    static constexpr size_t kMaxAnswer = size_t(1) << 20;
    static constexpr size_t kMaxDropped = size_t(16) << 20;
    StreamSource(std::string name, std::istream& in, LineSink* notices = nullptr)
        : LineSource(std::move(name)), in_(in), notices_(notices) {}
    bool next(std::string_view& line) override;
    void rewind() override {}

private:
    // Reads one line into buffer_, keeping at most kMaxAnswer characters, its
    // whole length in length; false at the end of the input.
    bool read_line(size_t& length);
    std::istream& in_;
    LineSink* notices_;
    std::string buffer_;
};

// A destination of lines, buffered; flush() hands the buffer on. A sink that
// cannot hand its lines on (a full disk, a broken pipe) throws RunError naming
// itself and the reason ("QELTOUT.DAT: No space left on device") from the
// flush that failed; from then on it drops what it is given, its fault
// reported once. close() flushes and ends the sink; whoever owns a sink closes
// it before destroying it, so that no failure goes unreported (a destructor
// never throws: it only closes what was left open on the way out of an error).
class LineSink {
public:
    virtual ~LineSink() = default;
    void write(std::string_view line) {
        if (failed_) return;
        buffer_.append(line);
        buffer_.push_back('\n');
        if (buffer_.size() >= kFlushSize) flush();
    }
    void flush() {
        if (failed_ || buffer_.empty()) {
            buffer_.clear();
            return;
        }
        try {
            drain(buffer_);
        } catch (...) {
            failed_ = true;
            buffer_.clear();
            throw;
        }
        buffer_.clear();
    }
    virtual void close() { flush(); }
    bool failed() const { return failed_; }

protected:
    virtual void drain(const std::string& text) = 0;
    void mark_failed() { failed_ = true; }

private:
    static constexpr size_t kFlushSize = 1 << 16;
    std::string buffer_;
    bool failed_ = false;
};

// Lines appended to a string the caller owns.
class StringSink : public LineSink {
public:
    explicit StringSink(std::string& target) : target_(target) {}
    ~StringSink() override { flush(); }  // appending to a string does not fail

protected:
    void drain(const std::string& text) override { target_ += text; }

private:
    std::string& target_;
};

// Lines written to an output stream (the screen). A stream that fails
// (standard output a broken pipe or a full device) does not stop the run,
// whose answers come from elsewhere and whose results go to files: what
// follows is dropped, and failure() holds "<name>: <reason>" for the owner
// to report at the end.
class StreamSink : public LineSink {
public:
    explicit StreamSink(std::ostream& out, std::string name = "standard output")
        : out_(out), name_(std::move(name)) {}
    ~StreamSink() override;
    // Empty while every write has reached the stream.
    const std::string& failure() const { return failure_; }

protected:
    void drain(const std::string& text) override;

private:
    std::ostream& out_;
    std::string name_;
    std::string failure_;
};

// Lines written to a file on disk, named in its error reports. Every write,
// flush and the close are checked.
class FileSink : public LineSink {
public:
    FileSink(std::string name, std::FILE* file) : name_(std::move(name)), file_(file) {}
    ~FileSink() override;
    void close() override;

protected:
    void drain(const std::string& text) override;

private:
    [[noreturn]] void fail(int error);
    std::string name_;
    std::FILE* file_;
};

// A whole file at path: read into content, or written from text (created,
// or replaced whole as replace_file does: a failed write leaves the old file
// as it was). On failure false, with the reason in why.
bool read_whole_file(const std::string& path, std::string& content, std::string& why);
bool write_whole_file(const std::string& path, const std::string& text, std::string& why);

// Where the eight files live.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads a whole existing file; on failure false, with the reason in why.
    virtual bool read_file(const std::string& name, std::string& content, std::string& why) = 0;
    // Creates a file or rewrites it from its start; null on failure, with why.
    virtual std::unique_ptr<LineSink> create_file(const std::string& name, std::string& why) = 0;
};

// Files of one folder on disk (the current directory by default).
class DiskFileSystem : public FileSystem {
public:
    explicit DiskFileSystem(std::string folder = ".") : folder_(std::move(folder)) {}
    bool read_file(const std::string& name, std::string& content, std::string& why) override;
    std::unique_ptr<LineSink> create_file(const std::string& name, std::string& why) override;

private:
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string folder_;
};

// Files held in memory, for tests.
class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;
    bool read_file(const std::string& name, std::string& content, std::string& why) override;
    std::unique_ptr<LineSink> create_file(const std::string& name, std::string& why) override;
};

// The channel table: channel numbers 0..99 bound to sources and sinks.
void bind_input(int16_t unit, LineSource* source);
void bind_output(int16_t unit, LineSink* sink);
LineSource& input_channel(int16_t unit);
LineSink& output_channel(int16_t unit);
void flush_all_channels();
void unbind_all_channels();

}  // namespace qelt
