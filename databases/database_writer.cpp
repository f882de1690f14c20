#include "databases/database_writer.hpp"

#include "formats/data0_writer.hpp"
#include "formats/gwb_writer.hpp"
#include "formats/pflotran_writer.hpp"
#include "formats/phreeqc_writer.hpp"

namespace qelt::dbgen {

std::string write(const formats::Database& database, Format format, std::vector<std::string>& notes) {
    switch (format) {
    case Format::Phreeqc:
        return formats::phreeqc::write_phreeqc_database(database);
    case Format::Data0:
        return formats::data0::write_data0_database(database, notes);
    case Format::Gwb:
        return formats::gwb::write_gwb_database(database, notes);
    case Format::Pflotran:
        return formats::pflotran::write_pflotran_database(database, notes);
    }
    return {};
}

}  // namespace qelt::dbgen
