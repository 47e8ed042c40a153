// The jail centre's line-building tab: one row per line with its build state, and the second-line hint.
#pragma once

#include <array>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "data/economy/PLDataMgr.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace engine {
class Template;
class TemplateContext;
} // namespace engine

namespace prison {

class PlItemGrid;

// On the centre's `fa_tab`. Properties: "scrollContent" (node path of the row container, named
// "Content_cell"), "plItemGrid" and "plItemGridSE" (row templates of a normal and a special line).
// The rows are made once, at the tab's first start or by Init, and then follow the wallet and
// the builds. Subscribed from creation to destruction.
class FaCenter : public engine::Component {
public:
    static void ReadTemplateProperties(FaCenter& f, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr int maxTypeOfLines = 11;
    static constexpr float kLine2GuideSeconds = 10.0f;

    std::array<E_PL_STATE, maxTypeOfLines> statesOfLines{};
    std::array<engine::Ref<PlItemGrid>, maxTypeOfLines> plItems;
    engine::Ref<engine::GameObject> scrollContent;
    std::shared_ptr<const engine::Template> plItemGrid, plItemGridSE;
    engine::Ref<PlItemGrid> line2Grid;
    bool isInBuildLine2Guide = false;
    float utime = 0.0f;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Makes the rows at once (the task shortcut, before the tab has started).
    void Init();
    void DoStartBuildLine2Guide();
    void DoEndBuildLine2Guide();

    // A row's build was refused: the state it reports now.
    void SetLineState(int lineNo, E_PL_STATE sta);

private:
    void subscribe();
    void makeRows();
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnPLLineBuild(int lineNo);
    EventCenter::Subscriptions subscriptions_;
    bool subscribed_ = false;
};

} // namespace prison
