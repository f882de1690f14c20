#include "databases/database_writer.hpp"

#include "formats/phreeqc_writer.hpp"

namespace qelt::dbgen {

std::string write(const formats::Database& database, Format format) {
    switch (format) {
    case Format::Phreeqc:
        return formats::phreeqc::write_phreeqc_database(database);
    }
    return {};
}

}  // namespace qelt::dbgen
