// The UI manager: panel loading into the layer containers of the UI root, the panel shortcuts and the guide triggers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/text/BigInteger.h"
#include "framework/events/EventCenter.h"
#include "ui/BasePanel.h"

namespace engine {
class Text;
class Transform;
class TemplateContext;
} // namespace engine

namespace prison {

class Prisoner;

// Panels open on Mid; forced tutorial steps on System.
enum class E_UI_Layer { Bot = 0, Mid = 1, Top = 2, System = 3 };

// The UI language index that panels use to pick per-language sprites and built-in texts.
enum class E_LANGUAGE_UDEFINE { ENGLISGH = 0, CHINESE = 1, CHINESETRADITION = 2, JAPANESE = 3, KOREAN = 4 };

// Scene component on the UI root "Canvas" of the game scene (template "Prefabs/UIRoot/Canvas");
// sets `Instance` when created. The containers come from the template's properties (node paths
// from the root): {"bot": "Panel/bot", "mid": "mid", "top": "Panel/top", "system": "system",
// "image_ch_titles": [...], "ReConstructTip": "...", "txt_rtip1".."txt_rtip3": "..."}; canvas()
// is the root itself. The manager keeps no registry of open panels: a panel destroys its own
// object when it closes.
//
// Every loading form reads the template "UI/" + panelName (or panelName itself for
// ShowPanelSync with bAbsolutePath). A missing template logs "panel template missing: <path>":
// the synchronous forms return nullptr, the asynchronous forms call nothing.
// Stretched: child of the container at local position 0, scale 1 and zero offsets from both
// anchors. Kept: child of the container with the template's own position, scale and anchors.
class UIManager : public engine::Component {
public:
    static void ReadTemplateProperties(UIManager& m, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<UIManager> Instance;

    engine::Ref<engine::GameObject> bot, mid, top, system;
    bool NeedLog = false; // extra diagnostic log lines of the HUD, renovation rows and game state
    // 1 from creation; written afterwards only by the settings panel's language drop-down.
    int language = static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
    std::vector<engine::Ref<engine::GameObject>> image_ch_titles; // shown only for the Chinese index
    engine::Ref<engine::GameObject> ReConstructTip;               // renovation banner, child "Tips"
    engine::Ref<engine::Text> txt_rtip1, txt_rtip2, txt_rtip3;
    int lineUp = 0;                          // 0 no queue, 1 queue at the gates, 2 queue for cells
    int64_t lastshowGreenTipTime = 0;        // game-clock seconds of the last crowding guide or tip
    engine::Ref<engine::Component> prisoner; // the Prisoner of the first wait for a cell
    engine::Vector3 cameraOffset;            // camera target saved when the cell-upgrade step opens

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The UI root (the object carrying this manager).
    engine::GameObject* canvas() const { return gameObject(); }
    // The container of a layer: `top` for Top and any value outside 0..3.
    engine::GameObject* canvas(E_UI_Layer layer) const;

    // ---- loading ----
    void ShowPanel(std::string_view panelName, E_UI_Layer layer);
    // Stretched; then OnShowMe(tabId) on the instance's BasePanel (T), then the callback.
    template <class T = BasePanel>
    void ShowPanel(std::string_view panelName, int tabId, std::function<void(T*)> callback, E_UI_Layer layer) {
        loadAsync(panelName, layer, [tabId, callback = std::move(callback)](engine::GameObject* go) {
            T* panel = go->GetComponent<T>();
            if (panel) panel->OnShowMe(tabId);
            if (callback) callback(panel);
        });
    }
    engine::GameObject* ShowPanelSync(std::string_view panelName, E_UI_Layer layer, bool bAbsolutePath);
    engine::GameObject* ShowPanelGo2(std::string_view panelName, E_UI_Layer layer);
    template <class T = BasePanel>
    engine::GameObject* ShowPanelGo2Task(std::string_view panelName, int tabId, std::function<void(T*)> callback,
                                         E_UI_Layer layer) {
        engine::GameObject* go = ShowPanelGo2(panelName, layer);
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        if (panel) panel->OnShowMe(tabId);
        if (callback) callback(panel);
        return go;
    }
    engine::GameObject* MyShowPanel(std::string_view panelName);
    void ShowRes(std::string_view panelName);
    void ShowPanel(bool istrue, std::string_view panelName, E_UI_Layer layer);
    // Makes go the HUD's research panel, invisible and not taking touches.
    void SetReashPanel(engine::GameObject* go);

    // ---- shortcuts ----
    engine::GameObject* ShowProductLineMgrPanel();
    engine::GameObject* ShowJiJianPanel();
    void ShowYinShouPanel();
    // Opens the panel of economy line lineNo (0..10) through the line panels' manager and gives
    // what PLPanelMgr.CreatePLPanel gives: the panel's object, or nullptr when that line's panel
    // was already cached (it is shown again). A line outside the table (the never-built eighth
    // line carries 11) is ignored with a log line and gives nullptr.
    engine::GameObject* ShowProductLineDetailPanel(int lineNo);
    engine::GameObject* ShowJailCeilPanel();
    engine::GameObject* ShowGatePanel();
    void ShowJailCanteenPanel();
    void ShowMedicalRoomPanel();
    void ShowPrisonIdlePanel();
    void ShowJailAllowancePanel();
    void ShowGuidePermanetPanel();
    void SkipNewUserGuide();
    bool CheckShowCeilCrowedGuide();
    bool CheckShowGateCrowedGuide();
    void SetImageTitleState(bool show);
    // The green tip of the UI effects (UIEffect.ShowGreenTip); the log line "green tip: <text>"
    // in a scene without them.
    static void ShowGreenTip(const std::string& text);
    void HideReConstructTip();

private:
    using Placed = std::function<void(engine::GameObject*)>;
    // Instance of the template at path placed in parent (stretched or kept); nullptr when missing.
    // The instance is named panelName.
    engine::GameObject* loadNow(const std::string& path, std::string_view name, engine::GameObject* parent,
                                bool stretch);
    void loadAsync(std::string_view panelName, E_UI_Layer layer, Placed then);
    void showReConstructTip();
    bool crowdingCheck(bool cells);

    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnGuideFirstRelease(engine::Transform* prisonerTransform);
    void OnGuideFirstWaitForCell(Prisoner* p);
    void OnLanguageSettingChange();

    bool moneyTriggersOn_ = true; // off once the renovation guide has fired, until the next scene
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
