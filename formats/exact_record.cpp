#include "formats/exact_record.hpp"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "records/errors.hpp"

namespace qelt::formats {

std::string message_number(double value) {
    std::ostringstream s;
    s.precision(12);
    s << value;
    return s.str();
}

std::string message_name(const Name& name) {
    std::string_view v = name.view();
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.remove_suffix(1);
    return std::string(v);
}

void write_exact(LineSink& sink, const Layout& layout, std::span<const Out> values, const std::string& what,
                 std::vector<std::string>& notes, std::initializer_list<int> may_round) {
    std::string text;
    {
        StringSink line(text);
        write_record(line, layout, values, NumberForm::Closest);
    }
    text.pop_back();  // the line end

    // Read it back into variables of the values' kinds.
    const size_t n = values.size();
    std::vector<double> reals(n, 0.0);
    std::vector<int16_t> integers(n, 0);
    std::vector<std::string> texts(n);
    std::vector<In> vars;
    vars.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        switch (values[i].kind) {
            case Out::Real:
                vars.emplace_back(reals[i]);
                break;
            case Out::Int:
                vars.emplace_back(integers[i]);
                break;
            case Out::Chars:
                texts[i].assign(std::max<size_t>(values[i].text.size(), 1), ' ');
                vars.emplace_back(texts[i].data(), int(values[i].text.size()));
                break;
        }
    }
    try {
        read_stored_line(text, layout, std::span<const In>(vars), what);
    } catch (const RunError& e) {  // a field filled with asterisks
        throw UnfaithfulRecord(e.what());
    }

    for (size_t i = 0; i < n; ++i) {
        const Out& v = values[i];
        if (v.kind == Out::Int && integers[i] != v.integer)
            throw UnfaithfulRecord(what + ": the integer " + std::to_string(v.integer) + " does not fit its field");
        if (v.kind != Out::Real || reals[i] == v.real) continue;
        const bool allowed = std::find(may_round.begin(), may_round.end(), int(i)) != may_round.end();
        const std::string change = message_number(v.real) + " reads back as " + message_number(reals[i]);
        if (!allowed) throw UnfaithfulRecord(what + ": " + change + " (field " + std::to_string(i + 1) + ")");
        notes.push_back(what + ": " + change);
    }
    sink.write(text);
}

}  // namespace qelt::formats
