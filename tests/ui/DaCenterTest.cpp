// The statistics tab on the compact scene: rows of the built lines, their marks, the totals.
#include <gtest/gtest.h>

#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "ui/DaCenter.h"
#include "ui/DaItemGrid.h"
#include "ui/JailCenterFixture.h"
#include "ui/PrisonScreens.h"

using namespace prison;
using prison::testing::JailCenterTest;

namespace {

class DaCenterTest : public JailCenterTest {
protected:
    DaCenter* tab() const { return JailCenter::Instance->da_tab->GetComponent<DaCenter>(); }
    // Highest and lowest mark of each row, in line order.
    std::vector<std::pair<bool, bool>> marks() const {
        std::vector<std::pair<bool, bool>> out;
        for (int n = 0; DaItemGrid* r = tab()->Row(n); ++n) out.emplace_back(r->maxMarkShown(), r->minMarkShown());
        return out;
    }
    using Marks = std::vector<std::pair<bool, bool>>;
};

TEST_F(DaCenterTest, OneLineCarriesOnlyTheHighestMark) {
    buildLinesUpTo(0);
    screens::ShowYinShouPanel(); // the office's selling tap
    driver.runUntil([] { return JailCenter::Instance.get() != nullptr; }, 2.0f);
    driver.step();
    ASSERT_NE(JailCenter::Instance.get(), nullptr);
    EXPECT_EQ(JailCenter::Instance->currentTab, 2);
    EXPECT_TRUE(driver.shown("JailCenter/content/da_tab"));
    EXPECT_EQ(marks(), (Marks{{true, false}}));
    EXPECT_EQ(driver.text(da("Content/#0/txt_h_num")), "1");
}

TEST_F(DaCenterTest, MarksFollowTheEconomyAndARowMayShowBoth) {
    buildLinesUpTo(2);
    ASSERT_NE(open(2), nullptr);
    ASSERT_EQ(marks().size(), 3u);
    EXPECT_EQ(driver.Find(da("Content/#2"))->name(), "DaItemGridSE");
    const int hi = lines().GetProfitMaxLineNo(), lo = lines().GetProfitMinLineNo();
    ASSERT_NE(hi, lo);
    Marks expected(3, {false, false});
    expected[static_cast<size_t>(hi)].first = true;
    expected[static_cast<size_t>(lo)].second = true;
    EXPECT_EQ(marks(), expected);

    // The highest mark moves onto the lowest row: that row shows both, as the events leave it.
    EventCenter::Send<EventDefine::PLMaxProfitLineChange>(lo);
    expected[static_cast<size_t>(hi)].first = false;
    expected[static_cast<size_t>(lo)].first = true;
    EXPECT_EQ(marks(), expected);
    EventCenter::Send<EventDefine::PLMinProfitLineChange>(-1); // ignored
    EXPECT_EQ(marks(), expected);
    EventCenter::Send<EventDefine::PLMinProfitLineChange>(hi);
    expected[static_cast<size_t>(lo)].second = false;
    expected[static_cast<size_t>(hi)].second = true;
    EXPECT_EQ(marks(), expected);

    // A line built meanwhile gets its row at once.
    buildLinesUpTo(3);
    EXPECT_EQ(marks().size(), 4u);
}

TEST_F(DaCenterTest, IncomePerHourDropsTheFractionBeforeMultiplying) {
    buildLinesUpTo(0);
    ASSERT_NE(open(2), nullptr);
    EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(12.9);
    EXPECT_EQ(driver.text(da("txt_sysudu")), "720$" + Localization::Get("BuildPanel_name21"));
}

} // namespace
