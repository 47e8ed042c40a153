// Fixture of the line panel tests: the compact layout past the tutorial with lines built from a rich wallet.
#pragma once

#include <string>

#include "data/economy/PLDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "features/lines/PLPanelMgr.h"
#include "features/lines/PLineBasePanel.h"
#include "framework/text/BigInteger.h"
#include "ui/panels/PanelTest.h"

namespace prison::testing {

class LinePanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        lines = PLDataMgr::Instance.get();
        ASSERT_NE(lines, nullptr);
    }

    // Lines 0..last built (renovated as far as line `last` needs), then the wallet set to `dollars`.
    void BuildLinesUpTo(int last, const BigInteger& dollars = BigInteger(1000000)) {
        while (data->GetJailConstructLv() < PLDataMgr::constructConditionForBuildLine[static_cast<size_t>(last)])
            data->RaiseJailConstructLv();
        data->SetMoney(BigInteger::FromDouble(1e90));
        for (int n = 0; n <= last; ++n)
            if (!lines->IsProductLineAlreadyBuild(n)) { ASSERT_TRUE(lines->BuildAProductLine(n)) << n; }
        data->SetMoney(dollars);
    }
    // The stored records of a built line.
    void SetLine(int line, int lv, int timeLv = 0) {
        ProductLineItem* item = lines->GetProductLineItem(line);
        ASSERT_NE(item, nullptr) << line;
        item->LineLv = lv;
        item->TimeLv = timeLv;
    }

    // Opens a line's panel as the game does and lets it start.
    template <class T = PLineBasePanel>
    T* Open(int line) {
        engine::GameObject* go = ui->ShowProductLineDetailPanel(line);
        driver.step();
        return go ? go->GetComponent<T>() : nullptr;
    }
    PLPanelMgr& Mgr() { return *PLPanelMgr::getInstance(); }
    // The shown panel's widget (hidden panels come after shown ones in the driver's search).
    static std::string Text(const std::string& name) { return engine::Driver::text(name); }

    PLDataMgr* lines = nullptr;
};

} // namespace prison::testing
