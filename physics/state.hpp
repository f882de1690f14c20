// The standard molal properties of one species at one temperature and pressure.
#pragma once

namespace qelt::physics {

// G and H apparent (from the elements at 298.15 K and 1 bar), S third-law.
struct StandardState { double G, H, S, Cp, V; };  // cal/mol, cal/mol, cal/(mol K), cal/(mol K), cm3/mol

}  // namespace qelt::physics
