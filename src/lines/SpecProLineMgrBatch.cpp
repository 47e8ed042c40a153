// The special line's batch: seating, arrivals and the common start, the one payment and the cool-down.
#include <cmath>

#include "data/economy/PLDataMgr.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lines/SpecProLine.h"
#include "lines/SpecProLineMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Carries a special line through one batch after another. ArrangeSWork reserves a free station for
// a prisoner, ArriveTheSWork counts arrivals in readyNum and starts the stations together once the
// count matches, and SetIsCooling closes the batch, after which FuncCooling runs the clock frame
// by frame. isCooling is the gate between them: while it is set no one is seated, and only
// FuncCooling's clock clears it here. tempTime and readyNum go back to zero as the cool-down
// starts, so the next batch counts from nothing.
void faceToward(Prisoner* p, engine::Vector3 target) {
    engine::Transform* t = p->transform();
    const engine::Vector3 own = t->position();
    // Levelled to the prisoner's own height, so he turns without tilting; a target on his own spot
    // gives no direction and is skipped.
    target.y = own.y;
    if (engine::Vector3::Distance(own, target) > 1e-5f) t->LookAt(target);
}

} // namespace

std::string SpecProLineMgr::CountDownText() const {
    const engine::Text* text = countDownText_.Get(countDown.get());
    return text ? text->text() : "";
}

// The text counts whole seconds left; a long frame that runs past the end shows 0S, never less.
void SpecProLineMgr::showCountDown(float value, float secondsLeft) {
    if (engine::Slider* s = countDownSlider_.Get(countDown.get())) s->setValue(value);
    const int whole = static_cast<int>(std::trunc(secondsLeft));
    if (engine::Text* text = countDownText_.Get(countDown.get())) {
        const int shown = whole < 0 ? 0 : whole;
        // countDownSeconds_ starts at -1, which shown can't be, so the first call builds the
        // words. With 2.9 seconds left the label reads 2S.
        if (shown != countDownSeconds_) {
            countDownSeconds_ = shown;
            countDownWords_ = std::to_string(shown) + "S";
        }
        // Compared with the label's own text, not with the last number, so a label changed
        // elsewhere is set right even within the same second.
        if (text->text() != countDownWords_) text->setText(countDownWords_);
    }
}

void SpecProLineMgr::showBalls(bool show) {
    for (SpecProLine* s : GetStations())
        if (engine::Transform* ball = s->transform()->Find("lanqiu"))
            if (auto* mesh = ball->gameObject()->GetComponent<engine::Renderer>()) mesh->setVisible(show);
}

void SpecProLineMgr::ArrangeSWork(Prisoner* p) {
    if (isCooling || !p) return;
    const std::vector<SpecProLine*> stations = GetStations();
    const int n = static_cast<int>(stations.size());
    // Tries the stations in the drawn order and takes the first free one; if all are taken the
    // prisoner is left as he was.
    for (int i : FuncUtil::GetRandomSequence(n, n)) {
        SpecProLine* s = stations[static_cast<size_t>(i)];
        if (s->isOrder) continue;
        // Reserved before he walks, so the next call can't send a second prisoner here while he is
        // on his way.
        s->isOrder = true;
        s->savePrisoner = engine::Ref<Prisoner>(p);
        p->setNextPoint(s->workPoint.get());
        return;
    }
}

void SpecProLineMgr::ArriveTheSWork(Prisoner* p) {
    if (!p) return;
    const std::vector<SpecProLine*> stations = GetStations();
    const engine::GameObject* at = p->ArriveSavePoint ? p->ArriveSavePoint->ownGameObj.get() : nullptr;
    for (SpecProLine* s : stations) {
        // The station is recognised by the object that owns his arrival point; an arrival that
        // matches none leaves readyNum alone.
        if (!at || s->gameObject() != at) continue;
        s->PrisonerArrived(p);
        ++readyNum;
        if (desc_.pairs) faceToward(p, s->GetLookPoint());
    }
    // With three stations the first two arrivals return here and the third starts all of them.
    if (readyNum != static_cast<int>(stations.size())) return;
    workingTime = PLDataMgr::Instance ? PLDataMgr::Instance->GetProduceTimeOfLine(lineNum, true) : 0.0f;
    for (SpecProLine* s : stations) {
        if (desc_.number == 1) ChangeTex(s->savePrisoner.get());
        s->AllSpecProLineWork(workingTime);
    }
    if (desc_.pairs) showBalls(false);
    isWorking = true;
}

void SpecProLineMgr::ChangeTex(Prisoner* p) {
    if (!p) return;
    // Matched as part of the object's name, so a prefix or suffix does no harm; a model outside
    // these four keeps its clothes.
    const std::string& name = p->gameObject()->name();
    auto has = [&](const char* model) { return name.find(model) != std::string::npos; };
    if (has("JY_qiufan_01") || has("JY_qiufan_02"))
        SpecProLine::SetPrisonerClothes(p, changeClothes1);
    else if (has("JY_qiufan_03") || has("JY_qiufan_04"))
        SpecProLine::SetPrisonerClothes(p, changeClothes2);
}

void SpecProLineMgr::SetIsCooling() {
    if (isCooling) return; // the later stations of the same batch
    coolingTime = PLDataMgr::Instance ? PLDataMgr::Instance->GetCoolTimeOfLine(lineNum) : 0.0f;
    // Set before the event below goes out: a repeated call returns at the top, so a batch sends
    // the event once.
    isCooling = true;
    isWorking = false;
    if (countDown) countDown->SetActive(true);
    showCountDown(0.0f, coolingTime);
    tempTime = 0.0f;
    readyNum = 0;
    EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(lineNum);
    if (desc_.pairs) showBalls(true);
}

void SpecProLineMgr::FuncCooling() {
    // Without stations the clock stands still, so an empty line keeps its cool-down until one is
    // built.
    if (!isCooling || !HasStations()) return;
    // Every frame of a cool-down: each handle is read once per switch.
    if (engine::GameObject* c = countDown.get()) c->SetActive(true);
    if (engine::GameObject* z = zhezhao.get()) z->SetActive(true);
    // Read again each frame, so a changed cool-down time applies to the wait already running.
    coolingTime = PLDataMgr::Instance ? PLDataMgr::Instance->GetCoolTimeOfLine(lineNum) : 0.0f;
    // Tested before the clock advances, which also keeps a zero cool-down away from the division
    // below.
    if (coolingTime <= tempTime) {
        tempTime = 0.0f;
        isCooling = false;
        if (engine::GameObject* c = countDown.get()) c->SetActive(false);
        if (engine::GameObject* z = zhezhao.get()) z->SetActive(false);
        return;
    }
    tempTime += engine::Time::deltaTime();
    // At 4 of 10 seconds the slider gets 0.4 and the label 6S.
    showCountDown(tempTime / coolingTime, coolingTime - tempTime);
}

} // namespace prison
