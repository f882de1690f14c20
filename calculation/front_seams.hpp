// What the programs and the module take of the layers below, through the
// engine: the seam through which whole files are read and written (a write
// either all there or none of it), and the CSV form of a field.
#pragma once

#include "formats/csv_text.hpp"
#include "records/read_file.hpp"
#include "records/replace_file.hpp"

namespace qelt::calc {

using formats::csv_field;
using qelt::read_file_text;
using qelt::replace_file;

}  // namespace qelt::calc
