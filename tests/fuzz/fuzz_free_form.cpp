// Free-form answers at the console: lists read into a mix of 16-bit integers
// and reals, yes/no answers, pauses and laid-out console records, in an order
// the input's first line spells out; the rest of the input is what is typed.
// The run ends at the end of the typed lines, as a session does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "records/errors.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace qelt::fuzz {
namespace {

const Layout kTitleLine("(10A8)");
const Layout kCount("(I5)");

// One list of count variables, kind k from bit k of mix: 1 a real, 0 an integer.
void read_mixed_list(int count, unsigned mix) {
    std::vector<int16_t> ints(size_t(count), int16_t(-7));
    std::vector<double> reals(size_t(count), 0.5);
    std::vector<In> vars;
    for (int k = 0; k < count; ++k) {
        if (mix >> (k % 8) & 1)
            vars.emplace_back(reals[size_t(k)]);
        else
            vars.emplace_back(ints[size_t(k)]);
    }
    read_list(vars);
}

void run(std::string_view input) {
    size_t line_end = input.find('\n');
    std::string script(input.substr(0, line_end));
    if (script.empty()) script = "l";
    MemoryRun channels(line_end == std::string_view::npos ? std::string() : std::string(input.substr(line_end + 1)));
    try {
        // Every step reads at least one line, so the typed lines run out.
        for (size_t step = 0;; ++step) {
            const unsigned c = uint8_t(script[step % script.size()]);
            const unsigned next = uint8_t(script[(step + 1) % script.size()]);
            switch (c % 6) {
                case 0: answer_is('Y'); break;
                case 1: answer_is('N'); break;
                case 2: pause(); break;
                case 3: {
                    Name pieces[10];
                    read_console_record(kTitleLine, {pieces[0], pieces[1], pieces[2], pieces[3], pieces[4],
                                                     pieces[5], pieces[6], pieces[7], pieces[8], pieces[9]});
                    int16_t n = 0;
                    read_console_record(kCount, {n});
                    break;
                }
                default: read_mixed_list(1 + int(c / 6 % 30), next); break;
            }
        }
    } catch (const RunError&) {
        // The end of the typed lines.
    }
}

}  // namespace
}  // namespace qelt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qelt::fuzz::run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
