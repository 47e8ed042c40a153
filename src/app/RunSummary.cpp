// The headless run's summary: the prison at the game scene's start and at the end of the run.
#include "app/RunSummary.h"

#include "ads/WecPanel.h"
#include "app/GameScenes.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WorldLocal.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/ReConnectPanel.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigData.h"
#include "ui/LoadingScene.h"
#include "world/facilities/Cell.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

// Prisoners who walked out of the release office during this run.
int& releases() {
    static engine::WorldLocal<int> count;
    return count.get();
}

// The event hands over the prisoner, but only the number of calls matters here.
void countRelease(Prisoner* /*p*/) { ++releases(); }

std::string money(const BigInteger& amount) { return BigData::FormatBigInteger(amount, true) + "$"; }

// Goes through BigInteger so that incomes and offers are written in the same form as the wallet.
std::string money(double amount) { return money(BigInteger::FromDouble(amount)); }

} // namespace

// Only the game data and the economy are required. The prisoner, gate and cell managers may be
// absent, and their counts then stay 0, so a 0 can also mean that the manager was not there.
std::optional<PrisonState> PrisonState::Read() {
    GameDataMgr* game = GameDataMgr::Instance.get();
    PLDataMgr* economy = PLDataMgr::Instance.get();
    if (!game || !economy) return std::nullopt;
    PrisonState s;
    s.wallet = money(game->GetPlayerDollars());
    s.walletDigits = game->GetPlayerDollars().ToString();
    // Sixty seconds of profit is the income per minute.
    s.incomePerMin = money(economy->GetAllLinesProfitForAWhile(60.0f, true));
    s.diamonds = game->GetPlayerDiamonds();
    // The stored level counts from 0 and the shown one from 1: a jailLv of 0 is printed as level
    // 1.
    s.prisonLevel = game->data.jailItem.jailLv + 1;
    s.renovationLevel = game->data.jailItem.jailConstructLv;
    if (PrisonerMgr* prisoners = PrisonerMgr::Instance.get()) {
        s.inPrison = prisoners->CurrNum();
        s.capacity = prisoners->GetCapacity();
    }
    if (GateMgr* gates = GateMgr::Instance.get()) s.gates = gates->GetGateCount();
    if (CellMgr* cells = CellMgr::Instance.get()) {
        // Read afresh: the manager's own list is its last reading, before its latest build.
        for (Cell* cell : cells->gameObject()->GetComponentsInChildren<Cell>()) {
            s.cells += 1;
            s.beds += cell->GetCellBedCount();
        }
    }
    const PLData& lines = economy->GetPLData();
    // Walks every line number and skips those that have no entry, so gaps between built lines do
    // no harm. Two entries with NumOfLine 3 and 2 give lines = 2 and workstations = 5.
    for (int no = 0; no < LineDic<ProductLineItem>::kSize; ++no) {
        if (const ProductLineItem* line = lines.m_productLineDic.Find(no)) {
            ++s.lines;
            s.workstations += line->NumOfLine;
        }
    }
    // With no welcome-back panel the offer stays empty, which is what Print tests before it
    // mentions one.
    if (const WecPanel* wec = economy->wecPanel.get()) {
        s.offer = money(wec->profit);
        s.awaySeconds = economy->pasttime;
    }
    return s;
}

void RunSummary::Begin() {
    // Set to zero before listening, so that releases counted earlier do not enter this run's
    // total.
    releases() = 0;
    EventCenter::AddListener(EventDefine::ReleaseFinishedSendToPM, CallBack<Prisoner*>(&countRelease));
}

int RunSummary::served() const { return releases(); }

void RunSummary::AfterFrame() {
    // The start state is taken once and then kept, however long the run goes on.
    if (start_) return;
    if (engine::SceneManager::ActiveScene() != kGameSceneName || !GameDataMgr::Instance) return;
    // The frame that built the scene ran its managers' Awake; the next one starts them.
    if (!seenGame_) {
        seenGame_ = true;
        return;
    }
    // If Read finds a manager missing, start_ stays empty and the next frame tries again.
    start_ = PrisonState::Read();
}

// Builds the first line in pieces: the opening part has no line break, and each branch below ends
// it in its own way. Without a readable game state the report stops after that line, as there are
// no figures to compare.
void RunSummary::Print(std::FILE* out) const {
    std::fprintf(out, "prison: simulated %.1f s in %llu frames; scene %s", engine::Time::unscaledTimeAsDouble(),
                 static_cast<unsigned long long>(engine::Time::frameCount()),
                 engine::SceneManager::ActiveScene().c_str());
    // Read anew here, so the closing figures are those of the moment of printing, not of the last
    // frame that was watched.
    const std::optional<PrisonState> now = PrisonState::Read();
    if (now) {
        std::fprintf(out, "; wallet %s; diamonds %d; prison level %d\n", now->wallet.c_str(), now->diamonds,
                     now->prisonLevel);
    } else if (auto* loading = LoadingScene::Instance.get()) {
        const TimeNetSev* net = TimeNetSev::Instance();
        const ReConnectPanel* retry = net->recPanel.get();
        // The panel object can exist while hidden, so the retry counts as offered only when it is
        // active in the scene.
        const bool retryShown = retry && retry->gameObject()->activeInHierarchy();
        const bool consented = GamePlayerPrefs::GetString("YESgoon", "") == "1";
        // Progress is a fraction, so 0.5 prints as 50%. Network time and consent are judged
        // separately and both notes can appear; the retry is mentioned only while the time check
        // has not succeeded.
        std::fprintf(out, "; loading %.0f%%%s%s\n", loading->progress() * 100.0f,
                     net->isSuccessCheckTime ? ""
                     : retryShown            ? " (waiting for network time; retry offered)"
                                             : " (waiting for network time)",
                     consented ? "" : " (waiting for the consent)");
        return;
    } else {
        std::fprintf(out, "\n");
        return;
    }
    // A run can end on the first frame of the game scene, before the start state is taken; then
    // only the closing figures are printed.
    if (start_) {
        std::fprintf(out,
                     "prison: at the start: wallet %s; income %s a minute; %d prisoners; gates %d, cells %d (%d beds), "
                     "lines %d (%d workstations)",
                     start_->wallet.c_str(), start_->incomePerMin.c_str(), start_->inPrison, start_->gates,
                     start_->cells, start_->beds, start_->lines, start_->workstations);
        if (!start_->offer.empty())
            std::fprintf(out, "; welcome-back offer %s for %lld s away", start_->offer.c_str(), start_->awaySeconds);
        std::fprintf(out, "\n");
    }
    std::fprintf(out,
                 "prison: at the end: wallet %s; income %s a minute; %d prisoners in the prison (room for %d), "
                 "%d served; gates %d, cells %d (%d beds), lines %d (%d workstations); renovation level %d\n",
                 now->wallet.c_str(), now->incomePerMin.c_str(), now->inPrison, now->capacity, served(), now->gates,
                 now->cells, now->beds, now->lines, now->workstations, now->renovationLevel);
}

} // namespace prison
