#include "formats/data_file_layouts.hpp"

namespace qelt::data_layouts {

namespace ion {
const Layout kCount("(I5)");
const Layout kLine1("(A8,I4,6E11.4)");
const Layout kLine2("(7X,F5.3,6E11.4)");
}  // namespace ion

namespace gas {
const Layout kCount("(I2)");
const Layout kRecord("(2A8,4X,6F10.2)");
}  // namespace gas

namespace mineral {
const Layout kNameLine("(2A8)");
const Layout kLine2("(A1,2F15.0,2F15.5)");
const Layout kSixValues("(6F12.4)");
const Layout kFourValues("(4F12.4)");
}  // namespace mineral

namespace water {
const Layout kCounts("(2I5)");
const Layout kRecord("(F8.3,F5.0,1X,E11.4,8(E11.3))");
}  // namespace water

}  // namespace qelt::data_layouts
