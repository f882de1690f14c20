#include "formats/species.hpp"

namespace qelt::formats {

int Species::phase() const {
    if (state.compare(0, 2, "cr") != 0) return 0;
    if (state.size() == 2) return 1;
    int n = 0;
    for (size_t i = 2; i < state.size(); ++i) {
        if (state[i] < '0' || state[i] > '9' || n > 1000) return 0;
        n = n * 10 + (state[i] - '0');
    }
    return n >= 2 && state[2] != '0' ? n : 0;
}

bool is_known_state(const std::string& state) {
    if (state == "aq" || state == "gas" || state == "liq") return true;
    Species s;
    s.state = state;
    return s.phase() > 0;
}

std::vector<std::string> missing_parameters(const Species& s) {
    std::vector<std::string> missing;
    auto need = [&](const std::optional<double>& v, const char* name) {
        if (!v) missing.push_back(name);
    };
    if (s.model == Model::Hkf) {
        need(s.hkf.a1, "a1");
        need(s.hkf.a2, "a2");
        need(s.hkf.a3, "a3");
        need(s.hkf.a4, "a4");
        need(s.hkf.c1, "c1");
        need(s.hkf.c2, "c2");
        need(s.hkf.omega, "omega");
        need(s.hkf.z, "z");
    } else if (s.model == Model::Cgl) {
        need(s.cgl.a, "a");
        need(s.cgl.b, "b");
        need(s.cgl.c, "c");
        need(s.cgl.d, "d");
        need(s.cgl.e, "e");
        need(s.cgl.f, "f");
        if (!s.cgl.f || *s.cgl.f != 0) need(s.cgl.lambda, "lambda");
        if (s.state != "gas") need(s.V, "V");
    }
    return missing;
}

}  // namespace qelt::formats
