// Each data file's writer beside its reader: the shipped NION.DAT, NGAS.DAT,
// NMINERAL.DAT and NWATER.DAT, read into records and written again, come back
// byte for byte; a value that its field cannot hold is refused, naming the
// record and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/exact_record.hpp"
#include "formats/gas_file.hpp"
#include "formats/ion_file.hpp"
#include "formats/mineral_file.hpp"
#include "formats/water_grid.hpp"
#include "tests/test_support.hpp"

namespace qelt::formats {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string shipped(const char* name) { return testing::fixture_files("data")[name]; }

TEST(DataFileWriters, IonAndGasFilesWriteBackAsShipped) {
    {
        const std::string text = shipped("NION.DAT");
        MemorySource file("NION.DAT", text);
        const std::vector<IonRecord> ions = read_ion_file(file);
        const std::vector<std::string> lines = lines_of(text);
        std::string written;
        std::vector<std::string> notes;
        {
            StringSink sink(written);
            write_ion_file(sink, lines[1], lines[2], ions, notes);
        }
        EXPECT_EQ(written, text);
        EXPECT_TRUE(notes.empty());
    }
    {
        const std::string text = shipped("NGAS.DAT");
        MemorySource file("NGAS.DAT", text);
        const std::vector<GasRecord> gases = read_gas_file(file);
        const std::vector<std::string> lines = lines_of(text);
        std::string written;
        std::vector<std::string> notes;
        {
            StringSink sink(written);
            write_gas_file(sink, lines[1], lines[2], gases, notes);
        }
        EXPECT_EQ(written, text);
    }
}

TEST(DataFileWriters, MineralFileWritesBackAsShipped) {
    const std::string text = shipped("NMINERAL.DAT");
    const std::vector<std::string> lines = lines_of(text);
    std::vector<std::string> header;
    while (lines[header.size()].rfind("********", 0) != 0) header.push_back(lines[header.size()]);

    MemorySource file("NMINERAL.DAT", text);
    skip_mineral_header(file);
    std::vector<NamedMineralEntry> minerals;
    NamedMineralEntry m;
    while (read_mineral_name(file, m.name)) {
        // The second name is not read by QELT: take it from the name line.
        const std::string& name_line = lines[size_t(file.line_number() - 1)];
        m.second = Name::of(name_line.size() > 8 ? name_line.substr(8) : "");
        read_mineral_entry(file, m.name, m.entry);
        minerals.push_back(m);
    }
    ASSERT_EQ(minerals.size(), 84u);
    std::string written;
    std::vector<std::string> notes;
    {
        StringSink sink(written);
        write_mineral_file(sink, header, minerals, notes);
    }
    EXPECT_EQ(written, text);
}

TEST(DataFileWriters, WaterFileWritesBackAsShipped) {
    const std::string text = shipped("NWATER.DAT");
    MemorySource file("NWATER.DAT", text);
    const WaterGrid grid = read_water_grid(file);
    const std::vector<std::string> lines = lines_of(text);
    auto indexes = [](const std::string& line) {
        std::vector<int16_t> out;
        for (size_t at = 0; at + 5 <= line.size(); at += 5) out.push_back(int16_t(std::stoi(line.substr(at, 5))));
        return out;
    };
    std::string written;
    {
        StringSink sink(written);
        write_water_grid(sink, lines[0], lines[1], grid.NT, grid.NP, grid.records, indexes(lines[lines.size() - 2]),
                         indexes(lines.back()));
    }
    EXPECT_EQ(written, text);
}

TEST(DataFileWriters, AValueItsFieldCannotHoldIsRefused) {
    IonRecord ion;
    ion.name = Name::of("Zz+");
    ion.Z = 10000;  // I4
    std::vector<std::string> notes;
    std::string written;
    StringSink sink(written);
    try {
        write_ion_file(sink, "t", "c", {ion}, notes);
        ADD_FAILURE() << "written";
    } catch (const UnfaithfulRecord& e) {
        EXPECT_NE(std::string(e.what()).find("NION.DAT entry Zz+, line 1"), std::string::npos) << e.what();
    }

    GasRecord gas;
    gas.name = Name::of("X(g)");
    gas.Gref = -123456.789012;  // ten columns keep two decimals of it
    try {
        write_gas_file(sink, "t", "c", {gas}, notes);
        ADD_FAILURE() << "written";
    } catch (const UnfaithfulRecord& e) {
        EXPECT_NE(std::string(e.what()).find("NGAS.DAT gas X(g)"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qelt::formats
