// Statistics tab: the totals, the rows of the built lines and the highest and lowest marks.
#include "ui/DaCenter.h"

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Text.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/DaItemGrid.h"
#include "ui/PriceText.h"

namespace prison {

namespace {
// Only formats: the amount passed in must already cover a whole hour.
std::string perHourText(const BigInteger& perHour) {
    return BigData::FormatBigInteger(perHour, true) + "$" + Localization::Get("BuildPanel_name21");
}
} // namespace

void DaCenter::ReadTemplateProperties(DaCenter& d, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(p, "scrollContent", ctx, d.scrollContent);
    engine::ReadTemplate(p, "daItemGrid", d.daItemGrid);
    engine::ReadTemplate(p, "daItemGridSE", d.daItemGridSE);
}

// Listening starts here and not in Start, so events sent between the two are heard. The texts are
// bound as optional, which is why each use tests them first.
void DaCenter::Awake() {
    engine::Binder bind(this, "UI/JailCenter");
    bind.Optional("txt_sysudu", "txt_sysudu", txt_sysudu).Optional("txt_qfsudu", "txt_qfsudu", txt_qfsudu);
    subscriptions_.Listen<EventDefine::PlayerDollarsPerMinChange>(this, &DaCenter::OnPlayerDollarsPerMinChange);
    subscriptions_.Listen<EventDefine::JailUpgrade>(this, &DaCenter::OnJailUpgrade);
    subscriptions_.Listen<EventDefine::PLMaxProfitLineChange>(this, &DaCenter::OnPLMaxProfitLineChange);
    subscriptions_.Listen<EventDefine::PLMinProfitLineChange>(this, &DaCenter::OnPLMinProfitLineChange);
    subscriptions_.Listen<EventDefine::PrisonerComeSpeedChange>(this, &DaCenter::OnSpeedChange);
    subscriptions_.Listen<EventDefine::PLLineBuild>(this, &DaCenter::OnPLLineBuild);
}

void DaCenter::OnDestroy() { subscriptions_.Clear(); }

void DaCenter::Start() {
    PLDataMgr* lines = PLDataMgr::Instance.get();
    if (lines && txt_sysudu)
        txt_sysudu->setText(perHourText(PriceText::Amount(lines->GetAllLinesProfitForAWhile(3600.0f, true))));
    refreshSpeed();
    if (!lines) return;
    // Only the size of the built list is used: three built lines give rows 0, 1 and 2. This holds
    // because lines are built in order, without gaps.
    if (const auto built = lines->GetLinesAlreadyBuild())
        for (int line = 0; line < static_cast<int>(built->size()); ++line) addRow(line);
    maxProfitLineNo = lines->GetProfitMaxLineNo();
    minProfitLineNo = lines->GetProfitMinLineNo();
    // Marks come after the rows, since Row can only find a row that is already in the container.
    if (maxProfitLineNo >= 0)
        if (DaItemGrid* row = Row(maxProfitLineNo)) row->ShowMaxMark(true);
    // If one line is both the highest and the lowest, as when a single line is built, it shows
    // just the highest mark.
    if (minProfitLineNo >= 0 && minProfitLineNo != maxProfitLineNo)
        if (DaItemGrid* row = Row(minProfitLineNo)) row->ShowMinMark(true);
}

// The child index serves as the line number, so nothing but rows may be put into the container,
// and their order must not change. A line number of -1, the value before a mark is known, gives
// nullptr, so the handlers can pass it without a test.
DaItemGrid* DaCenter::Row(int lineNo) const {
    engine::GameObject* content = scrollContent.get();
    if (!content || lineNo < 0 || static_cast<size_t>(lineNo) >= content->children().size()) return nullptr;
    return content->children()[static_cast<size_t>(lineNo)]->GetComponent<DaItemGrid>();
}

// The row is found again by its place among the children, so rows have to be added in ascending
// line order.
void DaCenter::addRow(int lineNo) {
    if (Row(lineNo)) return; // a build heard between the tab's creation and its start
    const auto& tmpl = ProductLineConfig::IsSpecialLine(lineNo) ? daItemGridSE : daItemGrid;
    engine::GameObject* go = tmpl ? tmpl->Instantiate(scrollContent.get()) : nullptr;
    DaItemGrid* row = go ? go->GetComponent<DaItemGrid>() : nullptr;
    if (!row) return;
    go->transform()->setLocalScale({1, 1, 1});
    go->transform()->setLocalPosition({0, 0, 0});
    row->InitDaItemGrid(lineNo);
}

void DaCenter::refreshSpeed() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (data && txt_qfsudu)
        txt_qfsudu->setText(std::to_string(data->GetPrisonerComeInSpeed(true)) +
                            Localization::Get("BuildPanel_name13"));
}

// Start takes this text from an hour's total; later updates work it out from the rate the event
// carries: 12.9 is cut to 12 and multiplied by 60.
void DaCenter::OnPlayerDollarsPerMinChange(double perMin) {
    // The fraction goes before the hour is made of it (12.9 a minute shows 720).
    if (engine::Text* t = txt_sysudu.get()) t->setText(perHourText(PriceText::Amount(perMin) * 60));
}

// The event is only a signal; refreshSpeed reads the current speed from the game data. The level
// passed on a jail upgrade is ignored for the same reason.
void DaCenter::OnSpeedChange() { refreshSpeed(); }
void DaCenter::OnJailUpgrade(int /*lv*/) { refreshSpeed(); }

// The old row must lose its mark before maxProfitLineNo is overwritten, because that number is the
// only record of which row carries it. A negative line leaves the marks as they are.
void DaCenter::OnPLMaxProfitLineChange(int lineNo) {
    if (lineNo < 0) return;
    if (DaItemGrid* old = Row(maxProfitLineNo)) old->ShowMaxMark(false);
    maxProfitLineNo = lineNo;
    if (DaItemGrid* row = Row(lineNo)) row->ShowMaxMark(true);
    if (DaItemGrid* low = Row(minProfitLineNo)) low->ShowMinMark(true);
}

// Same order as for the highest mark: clear through the old number, store the new one, then show.
void DaCenter::OnPLMinProfitLineChange(int lineNo) {
    if (lineNo < 0) return;
    if (DaItemGrid* old = Row(minProfitLineNo)) old->ShowMinMark(false);
    minProfitLineNo = lineNo;
    if (DaItemGrid* row = Row(lineNo)) row->ShowMinMark(true);
}

void DaCenter::OnPLLineBuild(int lineNo) { addRow(lineNo); }

} // namespace prison
