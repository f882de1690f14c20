// The record layouts of the data files, each defined once and shared by the
// file's reader (formats/) and its writer (qelt-databuild, qelt-water), so
// that what is written is read back through the very same Layout objects.
// The free-text lines are not among them: a reader takes a title as 80
// columns or skips it, a writer writes it as it is.
#pragma once

#include "records/layout.hpp"

namespace qelt::data_layouts {

// NION.DAT
namespace ion {
extern const Layout kCount;   // (I5)
extern const Layout kLine1;   // (A8,I4,6E11.4): name, Z, Gref, Href, Sref, 0, 0, a1
extern const Layout kLine2;   // (7X,F5.3,6E11.4): radius, a2, a3, a4, c1, c2, omega
}  // namespace ion

// NGAS.DAT
namespace gas {
extern const Layout kCount;   // (I2)
extern const Layout kRecord;  // (2A8,4X,6F10.2): name, formula, Gref, Href, Sref, a, b, c
}  // namespace gas

// NMINERAL.DAT
namespace mineral {
extern const Layout kNameLine;    // (2A8): name, formula
extern const Layout kLine2;       // (A1,2F15.0,2F15.5): flag, Gref, Href, Sref, Vref
extern const Layout kSixValues;   // (6F12.4)
extern const Layout kFourValues;  // (4F12.4)
}  // namespace mineral

// NWATER.DAT
namespace water {
extern const Layout kCounts;  // (2I5)
extern const Layout kRecord;  // (F8.3,F5.0,1X,E11.4,8(E11.3))
}  // namespace water

}  // namespace qelt::data_layouts
