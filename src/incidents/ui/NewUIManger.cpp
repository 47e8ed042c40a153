// The incident mode's panel manager.
#include "incidents/ui/NewUIManger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "incidents/ui/TwUI.h"

namespace prison {
namespace {

// Depth-first from the root (the root itself included), inactive objects too.
engine::GameObject* findBelow(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    // An object already marked for destruction is passed over, but its children are still
    // searched.
    if (root->name() == name && !root->isDestroyPending()) return root;
    for (engine::GameObject* child : root->children())
        if (engine::GameObject* g = findBelow(child, name)) return g;
    return nullptr;
}

// Splits seconds by flooring at each step and subtracting the larger units: 3725 gives h = 1, m =
// floor(62.08 - 60) = 2, s = 3725 - 120 - 3600 = 5. Hours are not wrapped at 24.
void hmsOf(int64_t time, int64_t& h, int64_t& m, int64_t& s) {
    const double t = static_cast<double>(time);
    h = static_cast<int64_t>(std::floor(t / 3600.0));
    m = static_cast<int64_t>(std::floor(t / 60.0 - 60.0 * static_cast<double>(h)));
    s = static_cast<int64_t>(std::floor(t - 60.0 * static_cast<double>(m) - 3600.0 * static_cast<double>(h)));
}

std::string twoDigits(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

// The drawn pictures (SVG) of an atlas folder, by file name without extension, with the size the
// picture declares on its root element (0 when it declares none).
std::vector<engine::Sprite> drawnSprites(const std::filesystem::path& dir, const std::string& folder) {
    std::vector<engine::Sprite> out;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".svg") continue;
        engine::Sprite s;
        s.name = entry.path().stem().string();
        s.path = folder + "/" + s.name;
        std::ifstream in(entry.path());
        // Only the first 512 bytes are read, so a size declared further into the file counts as 0.
        std::string head(512, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        const size_t svg = head.find("<svg");
        auto attribute = [&](const char* key) {
            const size_t at = svg == std::string::npos ? svg : head.find(key, svg);
            return at == std::string::npos ? 0 : std::atoi(head.c_str() + at + std::strlen(key));
        };
        // The leading space in the key keeps "stroke-width=" from matching. atoi stops at the
        // first character that is no digit, so "64.5" and "64px" both give 64.
        s.width = attribute(" width=\"");
        s.height = attribute(" height=\"");
        out.push_back(std::move(s));
    }
    // Directory iteration has no defined order; sorting by name makes the result the same on every
    // run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

} // namespace

void NewUIManger::Init() {
    engine::GameObject* root = engine::GameObject::FindIncludingInactive("Canvas");
    canvas = engine::Ref<engine::GameObject>(root);
    mid = engine::Ref<engine::GameObject>(findBelow(root, "mid"));
    recover = engine::Ref<engine::GameObject>(findBelow(root, "Recover"));
    moveUI = engine::Ref<engine::GameObject>(findBelow(root, "MoveUI"));
    // Only the handles are dropped here; no object is destroyed by clearing the maps.
    UIObjDic.clear();
    cellDic.clear();
}

std::string NewUIManger::GetPath(UITw tw) {
    const std::string name = TwUI::Shared()->PathOf(tw);
    return name.empty() ? std::string() : "Prefabs/MoveUI/" + name;
}

engine::GameObject* NewUIManger::LoadUI(UITw tw) {
    auto it = preDic.find(tw);
    // A null entry counts as not loaded, and a failed load is never stored, so the next call for
    // that kind tries again.
    if (it == preDic.end() || !it->second) {
        const std::string path = GetPath(tw);
        if (path.empty() || !engine::Resources::TemplateExists(path)) {
            // The incident panels arrive one by one; until then a kind without its template shows nothing.
            engine::Debug::Log("panel template missing: " + (path.empty() ? std::string("<no entry>") : path));
            return nullptr;
        }
        std::shared_ptr<const engine::Template> tpl = engine::Resources::LoadTemplate(path);
        if (!tpl) return nullptr;
        it = preDic.insert_or_assign(tw, std::move(tpl)).first;
    }
    engine::GameObject* go = it->second->Instantiate();
    // RecCell finds a cell's kind by its object name, so the instance must carry the template
    // name.
    if (go) go->setName(TwUI::Shared()->PathOf(tw));
    return go;
}

engine::GameObject* NewUIManger::Live(UITw tw) const {
    const auto it = UIObjDic.find(tw);
    engine::GameObject* go = it == UIObjDic.end() ? nullptr : it->second.get();
    // The weak handle can still resolve between Destroy and the actual removal; the pending check
    // makes such a panel count as absent already.
    return go && !go->isDestroyPending() ? go : nullptr;
}

// Records the new instance as the live one of its kind, replacing a stale handle. Callers that use
// LoadUI directly (cells, map buttons, the tutorial overlay) stay out of UIObjDic and so can exist
// several times per kind.
engine::GameObject* NewUIManger::make(UITw tw) {
    engine::GameObject* go = LoadUI(tw);
    if (go) UIObjDic[tw] = engine::Ref<engine::GameObject>(go);
    return go;
}

void NewUIManger::ShowUI(UITw tw, const std::vector<std::any>& args) {
    engine::GameObject* go = Live(tw);
    const bool fresh = !go;
    if (fresh && !(go = make(tw))) return;
    if (engine::GameObject* parent = mid.get()) go->SetParent(parent, false);
    // Sibling order belongs to the parent, so this has to follow SetParent; being last draws the
    // panel over the others under "mid".
    go->transform()->SetAsLastSibling();
    if (NewUIBase* base = go->GetComponent<NewUIBase>()) {
        // Init and OnStart run only for an instance made in this call. A parked panel keeps its
        // widgets and listeners and just gets new arguments.
        if (fresh) {
            base->Init();
            base->OnStart();
        }
        base->SetInfo(args);
        base->Show();
    }
    // Activation comes last, so a parked panel reappears with its new content already filled in.
    go->SetActive(true);
}

void NewUIManger::AdcPanel(UITw tw, const std::function<void(engine::GameObject*)>& action) {
    engine::GameObject* go = Live(tw);
    const bool fresh = !go;
    if (fresh && !(go = make(tw))) return;
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
    if (fresh)
        if (NewUIBase* base = go->GetComponent<NewUIBase>()) {
            base->Init();
            base->OnStart();
        }
    // SetInfo and Show are left to a later ShowUI, which finds this panel live and therefore skips
    // Init and OnStart.
    go->SetActive(false);
    if (action) action(go);
}

void NewUIManger::CloseUI(UITw tw, bool isDestroy) {
    engine::GameObject* go = Live(tw);
    if (!go) {
        engine::Debug::Log("此页面没有开启过");
        return;
    }
    // Hide runs while the panel is still active and in its place, before it is parked or
    // destroyed.
    if (NewUIBase* base = go->GetComponent<NewUIBase>()) base->Hide();
    if (isDestroy) {
        // Forgetting the panel first means a ShowUI right after this call makes a new instance.
        UIObjDic.erase(tw);
        engine::GameObject::Destroy(go);
        return;
    }
    go->SetActive(false);
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
}

void NewUIManger::LoadUICanvas(UITw tw) {
    engine::GameObject* go = Live(tw);
    if (!go && !(go = make(tw))) return;
    if (engine::GameObject* parent = canvas.get()) go->SetParent(parent, false);
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
}

NewUIBase* NewUIManger::GetUIBase(UITw tw) {
    engine::GameObject* panel = Live(tw);
    NewUIBase* base = panel ? panel->GetComponent<NewUIBase>() : nullptr;
    // The log line also appears when the panel is live but its object has no NewUIBase component.
    if (!base) engine::Debug::Log("不存在该页面");
    return base;
}

engine::Transform* NewUIManger::LoadCell(UITw tw, const std::function<void(engine::Transform*)>& action) {
    engine::GameObject* go = LoadUI(tw);
    if (!go) return nullptr;
    // The action runs before activation, so it can parent and fill the cell first.
    if (action) action(go->transform());
    go->SetActive(true);
    return go->transform();
}

void NewUIManger::RecCell(engine::GameObject* cell, const std::function<void(engine::GameObject*)>& action) {
    if (!cell) return;
    UITw tw;
    // The kind comes from the name LoadUI gave the object; a cell renamed since then stays active
    // under its present parent.
    if (!UITwFromName(cell->name(), tw)) {
        engine::Debug::LogWarning("not an incident cell: " + cell->name());
        return;
    }
    cellDic[tw].push_back(engine::Ref<engine::GameObject>(cell));
    cell->SetActive(false);
    if (engine::GameObject* parent = recover.get()) cell->SetParent(parent, false);
    if (action) action(cell);
}

engine::Transform* NewUIManger::LoadMoveUIBtn(UITw tw) {
    engine::GameObject* go = LoadUI(tw);
    if (!go) return nullptr;
    if (engine::GameObject* parent = moveUI.get()) go->SetParent(parent, false);
    return go->transform();
}

void NewUIManger::AdcGuiPanel(UITw tw) {
    engine::GameObject* go = LoadUI(tw);
    if (!go) return;
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
    go->SetActive(false);
    guideJail = engine::Ref<engine::GameObject>(go);
}

void NewUIManger::LoadGui() {
    engine::GameObject* go = guideJail.get();
    engine::GameObject* parent = mid.get();
    // Does nothing unless AdcGuiPanel has made the overlay and Init has found "mid".
    if (!go || !parent) return;
    go->SetParent(parent, false);
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
}

void NewUIManger::CloseGui(bool isDes) {
    engine::GameObject* go = guideJail.get();
    if (!go) return;
    if (isDes) {
        engine::GameObject::Destroy(go);
        guideJail = {};
        return;
    }
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
    go->SetActive(false);
}

// Loads an atlas on first use and answers from spDic afterwards. For sp "LineIcon" and ima "3" the
// lookup key is "3", while the returned sprite is named "LineIcon/3".
std::shared_ptr<const engine::Sprite> NewUIManger::LoadImage(const std::string& sp, const std::string& ima) {
    auto it = spDic.find(sp);
    if (it == spDic.end()) {
        // Atlases are art: a missing one is noted once and its sprites show by name.
        std::map<std::string, std::shared_ptr<const engine::Sprite>> atlas;
        const std::string folder = "Prefabs/MoveUI/" + sp;
        const std::filesystem::path dir = std::filesystem::path(engine::Resources::Root()) / folder;
        if (std::filesystem::is_directory(dir)) {
            auto add = [&](const engine::Sprite& s) {
                // Named "<atlas>/<id>", the name the art table and the templates know it by: the ids
                // repeat from one atlas to the next.
                auto named = std::make_shared<engine::Sprite>(s);
                named->name = sp + "/" + s.name;
                // emplace never overwrites, and the sprite files are added before the drawn
                // pictures, so a sprite file wins over an SVG of the same name.
                atlas.emplace(s.name, std::move(named));
            };
            for (auto& sprite : engine::Resources::LoadAllSprites(folder))
                if (sprite) add(*sprite);
            for (const engine::Sprite& drawn : drawnSprites(dir, folder)) add(drawn);
        } else {
            engine::Debug::Log("atlas not shipped: " + folder);
        }
        // An empty atlas is cached too, which is why a missing folder is checked and logged once
        // only.
        it = spDic.emplace(sp, std::move(atlas)).first;
    }
    const auto found = it->second.find(ima);
    return found == it->second.end() ? nullptr : found->second;
}

std::string NewUIManger::TimeFormat(int64_t time) {
    int64_t h, m, s;
    hmsOf(time, h, m, s);
    // 3725 seconds give "01:02:05"; 360000 seconds give "100:00:00".
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

void NewUIManger::TimeFormat(int64_t time, std::string& h, std::string& m, std::string& s) {
    int64_t hh, mm, ss;
    hmsOf(time, hh, mm, ss);
    // No padding here: 3725 seconds give "1", "2" and "5".
    h = std::to_string(hh);
    m = std::to_string(mm);
    s = std::to_string(ss);
}

} // namespace prison
