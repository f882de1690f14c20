#include "water/dielectric.hpp"

#include "water/reference_state.hpp"

namespace qelt::water {

namespace {

// Reference temperature of the reduced temperature T^ = T/Tr, K.

// Coefficients a1 to a10 (Johnson and Norton 1991).
constexpr double a1 = 14.70333593, a2 = 212.8462733, a3 = -115.4445173, a4 = 19.55210915, a5 = -83.30347980,
                 a6 = 32.13240048, a7 = -6.694098645, a8 = -37.86202045, a9 = 68.87359646, a10 = -27.29401652;

}  // namespace

Dielectric johnson_norton(double T, double rho) {
    // eps = sum k_i rho**i, i = 0..4, with T^ = T/Tr:
    //   k0 = 1, k1 = a1/T^, k2 = a2/T^ + a3 + a4 T^, k3 = a5/T^ + a6 T^ + a7 T^**2,
    //   k4 = a8/T^**2 + a9/T^ + a10.
    double Th = T / kTr;
    double k0 = 1;
    double k1 = a1 / Th;
    double k2 = a2 / Th + a3 + a4 * Th;
    double k3 = a5 / Th + a6 * Th + a7 * Th * Th;
    double k4 = a8 / (Th * Th) + a9 / Th + a10;
    // Their derivatives by T^.
    double k1_T = -a1 / (Th * Th);
    double k2_T = -a2 / (Th * Th) + a4;
    double k3_T = -a5 / (Th * Th) + a6 + 2 * a7 * Th;
    double k4_T = -2 * a8 / (Th * Th * Th) - a9 / (Th * Th);

    double r2 = rho * rho, r3 = r2 * rho, r4 = r3 * rho;
    Dielectric d;
    d.eps = k0 + k1 * rho + k2 * r2 + k3 * r3 + k4 * r4;
    d.eps_T = (k1_T * rho + k2_T * r2 + k3_T * r3 + k4_T * r4) / kTr;
    d.eps_rho = k1 + 2 * k2 * rho + 3 * k3 * r2 + 4 * k4 * r3;
    return d;
}

}  // namespace qelt::water
