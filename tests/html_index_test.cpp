// index.html of qelt-export: what it links and shows, and in which order.
#include <gtest/gtest.h>

#include "tools/export/html_index.hpp"

namespace qelt::exporter {
namespace {

TEST(HtmlIndex, TheDatabaseDifferencesComeBeforeTheReactionPlots) {
    const std::vector<IndexLink> tables = {{"reactions.csv", "reaction tables"}, {"kdiff.csv", "differences"}};
    const std::vector<IndexFigure> plots = {{"logk_reaction_001.svg", "quartz", 800, 500},
                                            {"logk_reaction_002.svg", "calcite", 800, 500}};
    const std::string html = index_html("run", tables, plots, IndexFigure{"kdiff.svg", "new - stored", 800, 900});
    const size_t kdiff = html.find("<img src=\"kdiff.svg\"");
    const size_t first = html.find("<img src=\"logk_reaction_001.svg\"");
    const size_t second = html.find("<img src=\"logk_reaction_002.svg\"");
    ASSERT_NE(kdiff, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(kdiff, first);
    EXPECT_LT(first, second);
    EXPECT_LT(html.find("<a href=\"kdiff.csv\">"), kdiff);
    // Reaction plots at 600 px wide, the differences at their own width.
    EXPECT_NE(html.find("<img src=\"logk_reaction_001.svg\" width=\"600\" height=\"375\""), std::string::npos);
    EXPECT_NE(html.find("<img src=\"kdiff.svg\" width=\"800\" height=\"900\""), std::string::npos);

    // Without a database run, the reaction plots alone.
    const std::string plain = index_html("run", tables, plots, std::nullopt);
    EXPECT_EQ(plain.find("kdiff.svg"), std::string::npos);
    EXPECT_NE(plain.find("<img src=\"logk_reaction_001.svg\""), std::string::npos);
}

}  // namespace
}  // namespace qelt::exporter
