#include "calculation/balance.hpp"

#include <cmath>
#include <cstdio>

namespace qelt::calc {

namespace {

// Rounded to 9 significant digits, so that 1/3 * 3 reads 1.
std::string count_text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

std::string signed_text(double v) {
    std::string s = v > 0 ? "+" : "";
    s += count_text(v);
    return s;
}

void join(std::string& text, const char* separator, const std::string& item) {
    if (!text.empty()) text += separator;
    text += item;
}

}  // namespace

std::string balance_problem(const std::vector<BalanceTerm>& terms) {
    std::vector<std::pair<std::string, double>> net;  // right minus left
    double left_charge = 0, right_charge = 0;
    for (const BalanceTerm& t : terms) {
        for (const auto& [element, n] : t.composition->elements) {
            auto it = net.begin();
            while (it != net.end() && it->first != element) ++it;
            if (it == net.end()) it = net.insert(net.end(), {element, 0.0});
            it->second += t.nu * n;
        }
        (t.nu < 0 ? left_charge : right_charge) += std::abs(t.nu) * t.composition->charge;
    }
    std::string left_lacks, right_lacks;
    for (const auto& [element, d] : net) {
        if (std::abs(d) <= kBalanceTolerance) continue;
        std::string& lacks = d > 0 ? left_lacks : right_lacks;
        join(lacks, ", ", count_text(std::abs(d)) + " " + element);
    }
    std::string out;
    if (!left_lacks.empty()) out = "the left side lacks " + left_lacks;
    if (!right_lacks.empty()) join(out, "; ", "the right side lacks " + right_lacks);
    if (std::abs(right_charge - left_charge) > kBalanceTolerance)
        join(out, "; ", "charge: left " + signed_text(left_charge) + ", right " + signed_text(right_charge));
    return out;
}

}  // namespace qelt::calc
