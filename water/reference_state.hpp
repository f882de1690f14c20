// The reference state of the tabulated standard properties, and of the
// water equations' own reference values: 298.15 K and 1 bar.
#pragma once

namespace qelt::water {

inline constexpr double kTr = 298.15;  // reference temperature, K
inline constexpr double kPr = 1;       // reference pressure, bar

// Liquid water at Tr and Pr, the anchors of its apparent properties
// (Helgeson and Kirkham 1974): Gibbs energy and enthalpy of formation from
// the elements, cal/mol, and third-law entropy, cal/(mol K).
inline constexpr double kWaterGr = -56687.7;
inline constexpr double kWaterHr = -68316.76;
inline constexpr double kWaterSr = 16.712;

}  // namespace qelt::water
