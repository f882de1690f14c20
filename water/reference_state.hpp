// The reference state of the tabulated standard properties, and of the
// water equations' own reference values: 298.15 K and 1 bar.
#pragma once

namespace qelt::water {

inline constexpr double kTr = 298.15;  // reference temperature, K
inline constexpr double kPr = 1;       // reference pressure, bar

}  // namespace qelt::water
