// Water of the equations: IAPWS-95 (Wagner and Pruss 2002) for the fluid,
// Johnson and Norton (1991) for the dielectric constant and Shock et al.
// (1992) for the solvent function g, with the apparent G and H of Helgeson
// and Kirkham (1974) at 25 degC and 1 bar.
#pragma once

#include "water/water_model.hpp"

namespace qelt::water {

inline constexpr char kIapws95Provenance[] =
    "IAPWS-95 (Wagner and Pruss 2002); dielectric constant: Johnson and Norton 1991; g: Shock et al. 1992";

class Iapws95Water : public WaterModel {
public:
    Iapws95Water();
    std::string provenance() const override { return kIapws95Provenance; }
    // The range the equations of the solvent are fitted over (Johnson and
    // Norton 1991; Shock et al. 1992): 0 to 1000 degC, up to 5 kbar.
    WaterRange range() const override { return {273.15, 1273.15, 5000}; }
    WaterState at(double T, double P) const override;
    WaterState saturated_liquid(double T) const override;
    WaterState reference() const override { return reference_; }

private:
    double reference_h_;  // the equation of state's molar enthalpy at 25 degC, 1 bar, cal/mol
    WaterState reference_;
};

}  // namespace qelt::water
