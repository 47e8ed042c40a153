// The incident mode's panel manager: one live panel per kind for the whole game scene, list cells, map buttons,
// the tutorial overlay, atlas sprites and countdown texts.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "framework/singletons/ToolsDoSingle.h"
#include "incidents/ui/NewUIBase.h"
#include "incidents/ui/UITw.h"

namespace prison {

// Reached through ToolsDoSingle<NewUIManger>::Instance() (the persistent object "NewTool").
// Panels are templates "Prefabs/MoveUI/<name>" (names from the panel table TwUI), recorded in
// UIObjDic by weak handle when they are made: a panel destroyed by anyone (a cleared "mid", the
// scene going) reads as absent and the next ShowUI or AdcPanel makes it anew. Shown panels are
// children of the scene's "mid", hidden ones of "Recover". A kind whose template is missing logs
// its path and shows nothing.
class NewUIManger : public ToolsDoSingle<NewUIManger> {
public:
    engine::Ref<engine::GameObject> canvas, mid, recover, moveUI;
    std::map<UITw, std::shared_ptr<const engine::Template>> preDic; // loaded templates, kept
    std::map<UITw, engine::Ref<engine::GameObject>> UIObjDic;        // the live panel of each kind
    std::map<UITw, std::vector<engine::Ref<engine::GameObject>>> cellDic; // recycled cells
    std::map<std::string, std::map<std::string, std::shared_ptr<const engine::Sprite>>> spDic; // atlases
    engine::Ref<engine::GameObject> guideJail; // the incident tutorial overlay, apart from UIObjDic

    // Finds "Canvas" and its descendants "mid", "Recover" and "MoveUI"; forgets the panels and
    // cells of the previous scene (the template and atlas caches stay).
    void Init();
    // A new instance of the kind's template (loaded once into preDic), named as the template;
    // nullptr (its path logged) when the kind has no template.
    engine::GameObject* LoadUI(UITw tw);
    // "Prefabs/MoveUI/" + the kind's template name; "" for a kind without one.
    static std::string GetPath(UITw tw);
    // Shows the kind's panel under "mid" (made first when absent: Init, OnStart), then SetInfo
    // with args and Show, and activates it.
    void ShowUI(UITw tw, const std::vector<std::any>& args = {});
    // Makes the panel (Init, OnStart) when absent, parks it hidden under "Recover", then hands
    // its object to the action.
    void AdcPanel(UITw tw, const std::function<void(engine::GameObject*)>& action = {});
    // Hide, then parked under "Recover" (isDestroy false) or forgotten and destroyed; a kind
    // never opened logs "此页面没有开启过".
    void CloseUI(UITw tw, bool isDestroy = false);
    // As ShowUI, directly under "Canvas", calling none of the panel's operations.
    void LoadUICanvas(UITw tw);
    // The live panel of that kind, or nullptr with the log line "不存在该页面".
    NewUIBase* GetUIBase(UITw tw);
    // The live panel object of that kind, nullptr when there is none (no log).
    engine::GameObject* Live(UITw tw) const;

    // A new cell (never a recycled one), handed to the action (which usually parents it), then
    // activated; its transform, or nullptr when the kind has no template.
    engine::Transform* LoadCell(UITw tw, const std::function<void(engine::Transform*)>& action = {});
    // Parks a cell: into the list of the kind named as the object (logged and left alone when no
    // kind has that name), deactivated, under "Recover", then handed to the action.
    void RecCell(engine::GameObject* cell, const std::function<void(engine::GameObject*)>& action = {});
    // A new instance under "MoveUI" keeping the template's local layout.
    engine::Transform* LoadMoveUIBtn(UITw tw);

    // The tutorial overlay: made under "Recover", inactive; shown under "mid" over the panels;
    // destroyed (isDes) or parked again.
    void AdcGuiPanel(UITw tw);
    void LoadGui();
    void CloseGui(bool isDes);

    // The sprite `ima` of the atlas "Prefabs/MoveUI/<sp>" (a folder of sprites, mostly named by
    // decimal ids, loaded once: its sprite files and its drawn SVG pictures); nullptr when the atlas
    // has no such sprite (an atlas not shipped is logged once). The sprite handed out is named
    // "<sp>/<ima>", so that an Image showing it finds its art.
    std::shared_ptr<const engine::Sprite> LoadImage(const std::string& sp, const std::string& ima);

    // Seconds as "hh:mm:ss", each part at least two digits (hours may have more).
    static std::string TimeFormat(int64_t time);
    // The same three numbers as plain decimal text.
    static void TimeFormat(int64_t time, std::string& h, std::string& m, std::string& s);

private:
    engine::GameObject* make(UITw tw);
};

} // namespace prison
