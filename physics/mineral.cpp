#include "physics/mineral.hpp"

#include <cstddef>
#include <vector>

namespace qelt::physics {

namespace {

// A boundary of the volume integral at T: its pressure and dP/dT, the phase
// above it, and whether it stands for crossed lines.
struct Boundary {
    double p, dpdT;
    int above;
    bool merged;
};

}  // namespace

MineralPoint mineral_state(const MineralParams& m, double T, double P, double Tr, double Pr) {
    const std::vector<MineralPhase>& ph = m.phases;
    const std::vector<MineralTransition>& tr = m.transitions;

    // The phase at (T, Pr): the transitions passed.
    int k = 0;
    if (T != Tr)
        for (int i = int(tr.size()); i >= 1; --i)
            if (tr[i - 1].T <= T) {
                k = i;
                break;
            }

    // The boundaries of the volume integral, lowest first.
    Boundary local[16];
    std::vector<Boundary> heap;
    Boundary* stack = local;
    if (k > 16) {
        heap.resize(std::size_t(k));
        stack = heap.data();
    }
    int n = 0;
    bool crossed = false;
    for (int i = k; i >= 1; --i) {
        const MineralTransition& t = tr[i - 1];
        Boundary b{(T - t.T) * t.slope + Pr, t.slope, i - 1, false};
        while (n > 0 && b.p < stack[n - 1].p) {
            const Boundary& top = stack[--n];
            b.p = (b.p + top.p) * 0.5;
            b.dpdT = (b.dpdT + top.dpdT) * 0.5;
            b.merged = true;
            crossed = true;
        }
        stack[n++] = b;
    }

    // The volume integral from Pr to P (volume_term, cal/mol: each phase's V
    // over the pressures it holds), and its derivative in T. A boundary
    // of crossed lines is crossed at every P, and so is every one below it.
    int last_merged = -1;
    for (int j = 0; j < n; ++j)
        if (stack[j].merged) last_merged = j;
    int phase = k;
    double from = Pr, volume_term = 0, dvolume_term_dT = 0;
    bool first = true;
    for (int j = 0; j < n; ++j) {
        const Boundary& b = stack[j];
        if (!(j <= last_merged || b.p < P)) break;
        const double share = volume_share(b.p, from, ph[std::size_t(phase)].V);
        volume_term = first ? share : volume_term + share;
        first = false;
        dvolume_term_dT += b.dpdT * (ph[std::size_t(phase)].V - ph[std::size_t(b.above)].V);
        from = b.p;
        phase = b.above;
    }
    const double last = volume_share(P, from, ph[std::size_t(phase)].V);
    volume_term = first ? last : volume_term + last;

    // The temperature part, phase by phase; S alongside.
    double G = (Tr - T) * m.Sref + m.Gref;
    double S = m.Sref;
    if (T != Tr) {
        double from_T = Tr;
        for (int j = 0; j < k; ++j) {
            const MineralTransition& t = tr[std::size_t(j)];
            const CpIntegral i = cp_integral(ph[std::size_t(j)].cp, from_T, t.T);
            G = G + (gibbs_share(i, T) + (1 - T / t.T) * t.H);
            S = S + i.dS + t.H / t.T;
            from_T = t.T;
        }
        const CpIntegral i = cp_integral(ph[std::size_t(k)].cp, from_T, T);
        G = G + gibbs_share(i, T);
        S = S + i.dS;
    }
    G = G + volume_term;
    S = S - dvolume_term_dT;

    MineralPoint point;
    point.state.G = G;
    point.state.S = S;
    point.state.H = m.Href + (G - m.Gref) + T * S - Tr * m.Sref;
    point.state.Cp = heat_capacity(ph[std::size_t(k)].cp, T);
    point.state.V = ph[std::size_t(phase)].V / kCalBarPerCm3;
    point.phase = phase;
    point.lines_crossed = crossed;
    return point;
}

double clapeyron_slope(double H, double T, double V_below, double V_above) { return H / ((V_above - V_below) * T); }

}  // namespace qelt::physics
