// Reading a record through one of the program's own layouts, from random
// text; then writing the values read through the same layout in each number
// form. The input's first line picks the layout (the layout's own text, or
// any other line, which picks one by its hash); the rest are the lines read.
//
// Checked beyond "no crash": a layout without '/' reads the same values from
// a file line as from the same line kept in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "records/errors.hpp"
#include "records/layout.hpp"
#include "records/records.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/fuzz/program_layouts.hpp"

namespace qelt::fuzz {
namespace {

struct Parsed {
    std::vector<Layout> layouts;
    Parsed() {
        for (const std::string& text : program_layouts()) layouts.emplace_back(text);
    }
};

const Parsed& parsed() {
    static const Parsed p;
    return p;
}

// The data descriptors met walking the layout once from item start to its end.
std::vector<LayoutItem> data_items(const Layout& layout, int start) {
    std::vector<LayoutItem> out;
    struct Loop {
        int begin, remaining;
    };
    std::vector<Loop> loops;
    const auto& items = layout.items();
    for (int pos = start;;) {
        const LayoutItem& item = items[size_t(pos)];
        if (item.kind == LayoutItem::End) break;
        if (item.kind == LayoutItem::Data) out.push_back(item);
        if (item.kind == LayoutItem::GroupBegin) loops.push_back({pos, item.count});
        if (item.kind == LayoutItem::GroupEnd) {
            if (--loops.back().remaining > 0) {
                pos = loops.back().begin + 1;
                continue;
            }
            loops.pop_back();
        }
        ++pos;
    }
    return out;
}

bool has_slash(const Layout& layout) {
    for (const LayoutItem& item : layout.items())
        if (item.kind == LayoutItem::Slash) return true;
    return false;
}

// The variables of one read, with their storage. Two built from equal
// choices are equal.
struct Variables {
    std::vector<LayoutItem> kinds;
    std::vector<double> reals;
    std::vector<int16_t> ints;
    std::vector<std::string> texts;
    std::vector<In> in;

    Variables(const std::vector<LayoutItem>& descriptors, Choices choose) : kinds(descriptors) {
        reals.reserve(kinds.size());
        ints.reserve(kinds.size());
        texts.reserve(kinds.size());
        for (const LayoutItem& d : kinds) {
            if (d.code == 'A') {
                // The variable as long as the field, or longer or shorter.
                int size = d.width > 0 && choose.below(2) == 0 ? d.width : 1 + choose.below(80);
                texts.emplace_back(size_t(size), '?');
                in.emplace_back(texts.back().data(), size);
            } else if (d.code == 'I') {
                ints.push_back(int16_t(choose.next()));
                in.emplace_back(ints.back());
            } else {
                reals.push_back(double(int(choose.next() % 2001) - 1000) / 8);
                in.emplace_back(reals.back());
            }
        }
    }
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

    std::vector<Out> values() const {
        std::vector<Out> out;
        size_t r = 0, i = 0, t = 0;
        for (const LayoutItem& d : kinds) {
            if (d.code == 'A')
                out.emplace_back(std::string_view(texts[t++]));
            else if (d.code == 'I')
                out.emplace_back(int(ints[i++]));
            else
                out.emplace_back(reals[r++]);
        }
        return out;
    }

    bool same_as(const Variables& other) const {
        if (texts != other.texts || ints != other.ints || reals.size() != other.reals.size()) return false;
        return reals.empty() || std::memcmp(reals.data(), other.reals.data(), reals.size() * sizeof(double)) == 0;
    }
};

void run(std::string_view input) {
    const auto& layouts = parsed().layouts;
    size_t line_end = input.find('\n');
    std::string_view selector = input.substr(0, line_end);
    std::string text(line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1));
    Choices choose(input);

    size_t index = layouts.size();
    for (size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].source() == selector) index = i;
    if (index == layouts.size()) index = size_t(Choices(selector).next() % layouts.size());
    const Layout& layout = layouts[index];

    // One pass over the layout, part of one, or more: past the end the
    // reversion repeats the data descriptors from its restart point.
    const std::vector<LayoutItem> pass = data_items(layout, 0);
    const std::vector<LayoutItem> again = data_items(layout, layout.reversion());
    std::vector<LayoutItem> descriptors = pass;
    switch (choose.below(3)) {
        case 0: break;
        case 1: descriptors.resize(size_t(choose.below(int(pass.size()) + 1))); break;
        default:
            if (!again.empty())
                for (int k = 0, extra = 1 + choose.below(2 * int(again.size())); k < extra; ++k)
                    descriptors.push_back(again[size_t(k) % again.size()]);
            break;
    }

    // Two records from the file, the second required.
    Variables from_file(descriptors, choose);
    MemorySource file("FUZZ.DAT", text);
    try {
        read_record(file, layout, from_file.in);
        require_record(file, layout, from_file.in, "a second record");
    } catch (const RunError&) {
    }

    // The first line kept in memory.
    std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
    Variables from_line(descriptors, choose);
    try {
        read_stored_line(first_line, layout, from_line.in, "the fuzzed line");
    } catch (const RunError&) {
    }

    // A line read from a file gives the values it gives kept in memory. The
    // line is given its line end: a last line without one that stops inside a
    // field is a file cut short, which a line kept in memory cannot be.
    if (!has_slash(layout) && descriptors.size() <= pass.size()) {
        MemorySource one("FUZZ.DAT", std::string(first_line) + "\n");
        std::string_view as_file;
        const bool has_line = one.next(as_file);
        std::string kept_line(has_line ? as_file : std::string_view());
        one.rewind();
        Variables once(descriptors, choose), kept(descriptors, choose);
        bool read_file = false, read_kept = !has_line;
        try {
            read_file = read_record(one, layout, once.in);
        } catch (const RunError&) {
        }
        try {
            read_stored_line(kept_line, layout, kept.in, "the fuzzed line");
            read_kept = true;
        } catch (const RunError&) {
        }
        if (has_line && (read_file != read_kept || (read_file && !once.same_as(kept)))) __builtin_trap();
    }

    NullSink sink;
    const std::vector<Out> values = from_file.values();
    for (NumberForm form : {NumberForm::Standard, NumberForm::ImpliedOnOverflow, NumberForm::Closest})
        write_record(sink, layout, values, form);
    write_record(sink, layout, from_line.values());
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qelt::fuzz::parsed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
