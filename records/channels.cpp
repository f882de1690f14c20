#include "records/channels.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "records/errors.hpp"
#include "records/replace_file.hpp"

namespace qelt {

bool MemorySource::next(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    size_t end = data_.find('\n', pos_);
    unended_ = end == std::string::npos;
    if (unended_) end = data_.size();
    line = std::string_view(data_).substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    return true;
}

bool StreamSource::read_line(size_t& length) {
    buffer_.clear();
    length = 0;
    char chunk[1 << 16];
    for (;;) {
        in_.getline(chunk, sizeof chunk);
        size_t n = size_t(in_.gcount());
        if (in_.bad()) return false;
        const bool full = in_.fail() && !in_.eof();  // the chunk is full, the line goes on
        if (in_.fail() && !full && n == 0 && length == 0) return false;
        if (!in_.fail() && !in_.eof()) --n;  // the line end was read too
        length += n;
        if (buffer_.size() <= kMaxAnswer) buffer_.append(chunk, std::min(n, kMaxAnswer + 1 - buffer_.size()));
        if (length > kMaxDropped)
            throw RunError(name_ + ": a line runs on past " + std::to_string(kMaxDropped) +
                           " characters without a line end; that is no answer, reading stopped");
        if (!full) return true;
        in_.clear();
    }
}

bool StreamSource::next(std::string_view& line) {
    for (;;) {
        size_t length;
        if (!read_line(length)) return false;
        ++line_;
        if (length == buffer_.size() && !buffer_.empty() && buffer_.back() == '\r') {
            buffer_.pop_back();
            --length;
        }
        if (length <= kMaxAnswer) {
            line = buffer_;
            return true;
        }
        if (notices_) {
            notices_->write("<-- Answer longer than " + std::to_string(kMaxAnswer) + " characters, re-type");
            notices_->flush();
        }
    }
}

namespace {
std::string reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }
}  // namespace

StreamSink::~StreamSink() {
    try {
        flush();
    } catch (const RunError&) {
        // Only on the way out of another error, which is the one reported.
    }
}

void StreamSink::drain(const std::string& text) {
    if (!failure_.empty()) return;
    errno = 0;
    out_.write(text.data(), std::streamsize(text.size()));
    out_.flush();
    if (!out_) failure_ = name_ + ": " + reason(errno);
}

void FileSink::fail(int error) { throw RunError(name_ + ": " + reason(error)); }

void FileSink::drain(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) fail(errno);
    if (std::fflush(file_) != 0) fail(errno);
}

void FileSink::close() {
    if (!file_) return;
    std::FILE* f = file_;
    try {
        flush();
    } catch (...) {
        file_ = nullptr;
        std::fclose(f);
        throw;
    }
    file_ = nullptr;
    errno = 0;
    const int closed = std::fclose(f);
    const int error = errno;
    if (closed != 0 && !failed()) {
        mark_failed();
        fail(error);
    }
}

FileSink::~FileSink() {
    try {
        close();
    } catch (const RunError&) {
        // Only on the way out of another error (the owner closes the file
        // itself on every ordinary path), which is the one reported.
    }
}

bool read_whole_file(const std::string& path, std::string& content, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    content.clear();
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    bool ok = !std::ferror(f);
    if (!ok) why = std::strerror(errno);
    std::fclose(f);
    return ok;
}

bool write_whole_file(const std::string& path, const std::string& text, std::string& why) {
    return replace_file(path, text, why);
}

bool DiskFileSystem::read_file(const std::string& name, std::string& content, std::string& why) {
    return read_whole_file(path(name), content, why);
}

std::unique_ptr<LineSink> DiskFileSystem::create_file(const std::string& name, std::string& why) {
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileSink>(name, f);
}

bool MemoryFileSystem::read_file(const std::string& name, std::string& content, std::string& why) {
    auto it = files.find(name);
    if (it == files.end()) {
        why = "No such file or directory";
        return false;
    }
    content = it->second;
    return true;
}

std::unique_ptr<LineSink> MemoryFileSystem::create_file(const std::string& name, std::string&) {
    std::string& target = files[name];
    target.clear();
    return std::make_unique<StringSink>(target);
}

namespace {
constexpr int kChannels = 100;
LineSource* g_inputs[kChannels];
LineSink* g_outputs[kChannels];

int checked(int16_t unit) {
    if (unit < 0 || unit >= kChannels) throw std::logic_error("channel number out of range");
    return unit;
}
}  // namespace

void bind_input(int16_t unit, LineSource* source) { g_inputs[checked(unit)] = source; }
void bind_output(int16_t unit, LineSink* sink) { g_outputs[checked(unit)] = sink; }

LineSource& input_channel(int16_t unit) {
    LineSource* s = g_inputs[checked(unit)];
    if (!s) throw std::logic_error("no input on channel " + std::to_string(unit));
    return *s;
}

LineSink& output_channel(int16_t unit) {
    LineSink* s = g_outputs[checked(unit)];
    if (!s) throw std::logic_error("no output on channel " + std::to_string(unit));
    return *s;
}

void flush_all_channels() {
    for (LineSink* s : g_outputs)
        if (s) s->flush();
}

void unbind_all_channels() {
    for (auto& s : g_inputs) s = nullptr;
    for (auto& s : g_outputs) s = nullptr;
}

}  // namespace qelt
