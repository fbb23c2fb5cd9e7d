// Waveform pages: the counts the selection screen marks are the pages the print walk visits.
#include "documenter/waves/wave_pages.h"

#include <gtest/gtest.h>

namespace orvex::documenter {
namespace {

// The print walk: band by band, vector page by vector page, as the batch print steps them.
std::vector<WavePagePosition> Walk(const WavePaging& paging) {
    // Each band is walked on a copy of its position, so stepping through the vector pages leaves
    // the band cursor at the band's first page. The loops store a page before they ask for the
    // next, so an empty waveform still gives one page.
    std::vector<WavePagePosition> pages;
    WavePagePosition band;
    do {
        WavePagePosition page = band;
        do
            pages.push_back(page);
        while (paging.NextVectorPage(page));
    } while (paging.NextRowPage(band));
    return pages;
}

// Several cases sit at an edge: 66 vectors fill one zoomed page and 67 need two. A last row of 150
// gives five bands, where steps of 21 rows would need eight, so the row is capped first; -3 still
// gives one band.
TEST(WavePages, CountsMatchThePagesWalked) {
    const struct {
        int vectors;
        int waveLast;
        bool zoomed;
        int vectorPages;
        int bands;
    } cases[] = {
        {33, 10, false, 1, 1}, {40, 10, false, 2, 1},   {66, 10, false, 2, 1}, {66, 10, true, 1, 1},
        {67, 10, true, 2, 1},  {0, 0, false, 1, 1},     {40, 61, false, 2, 3}, {40, 150, false, 2, 5},
        {40, -3, false, 2, 1}, {2001, 99, true, 31, 4},
    };
    for (const auto& c : cases) {
        const WavePaging paging(c.vectors, c.waveLast, c.zoomed);
        EXPECT_EQ(paging.VectorPages(), c.vectorPages) << c.vectors << " " << c.waveLast;
        EXPECT_EQ(paging.RowBands(), c.bands) << c.vectors << " " << c.waveLast;
        const std::vector<WavePagePosition> walked = Walk(paging);
        ASSERT_EQ(static_cast<int>(walked.size()), paging.PageCount());
        // PageAt counts from 1 and the vector from 0, hence n - 1. A page number must name the
        // page that the walk reaches at that step.
        for (int n = 1; n <= paging.PageCount(); ++n)
            EXPECT_EQ(paging.PageAt(n), walked[static_cast<std::size_t>(n - 1)]);
    }
}

TEST(WavePages, BandsOverlapByOneRow) {
    const WavePaging paging(40, 61, false);
    const std::vector<WavePagePosition> pages = Walk(paging);
    std::vector<std::pair<int, int>> bands;
    for (const WavePagePosition& page : pages) {
        // 40 vectors make two pages in each band; taking only the page that starts at vector 1
        // lists each band once.
        if (page.firstVector == 1) bands.emplace_back(page.firstRow, paging.LastRowOf(page.firstRow));
    }
    EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 21}, {21, 42}, {42, 61}}));
}

// A toggle outside 1 to 100 returns false and selects nothing, and a second toggle of the same
// page clears it.
TEST(WavePages, SelectionHoldsPagesOneToHundred) {
    PageSelection selection;
    EXPECT_TRUE(selection.Toggle(1));
    EXPECT_TRUE(selection.Toggle(100));
    EXPECT_FALSE(selection.Toggle(101));
    EXPECT_FALSE(selection.Toggle(0));
    EXPECT_TRUE(selection.Selected(100));
    EXPECT_FALSE(selection.Selected(101));
    EXPECT_TRUE(selection.Toggle(1));
    EXPECT_FALSE(selection.Selected(1));
}

}  // namespace
}  // namespace orvex::documenter
