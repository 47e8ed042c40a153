// Resource lookup under the resource root: text, templates, sprites, caches and asynchronous loads.
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "engine/AtomicFile.h"
#include "engine/Barrier.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ProcessSettings.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/detail/Executable.h"
#include "engine/detail/FrameServices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplateExt = ".prefab.json";
// Sprite files, in the order a path is tried.
const std::initializer_list<std::string_view> kSpriteExts = {".png", ".jpg", ".jpeg"};

// "resources" beside the executable: build trees link it there, packages copy it there.
std::string defaultRoot() {
    const auto& exe = detail::ExecutablePath();
    return exe.empty() ? std::string("resources") : (exe.parent_path() / "resources").string();
}

// Made once, out of line: the reads of the root (some every frame) stay a load and a test.
[[gnu::noinline, gnu::cold]] ProcessSetting<std::string>* makeRootSetting() {
    static ProcessSetting<std::string> root("resource root", defaultRoot());
    return &root;
}

std::string& rootFolder() {
    static ProcessSetting<std::string>* const root = makeRootSetting();
    return root->get();
}

// The whole file; none when it is missing or not a regular file.
std::optional<std::string> readFile(const fs::path& file) {
    return AtomicFile::Read(file, std::numeric_limits<size_t>::max());
}

// Paths come from game code, never from players; still, refuse anything that leaves the root.
bool safePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return false;
    return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

void logMissing(std::string_view path) { Debug::LogWarning("no resource at " + std::string(path)); }

std::string lastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Caches and pending loads belong to one world and one root.
struct State {
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> added;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    // Template files read by a preload and not yet asked for: parsed on their first load.
    std::map<std::string, std::string, std::less<>> templateTexts;
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::vector<std::function<void()>> steps;
        size_t next = 0;
        int perFrame = 1;
        uint64_t startFrame = 0;
    };
    std::vector<Pending> pending;
};

State& state() {
    static WorldLocal<State> s;
    return s.get();
}

} // namespace

void detail::RunResourceLoads() {
    auto& s = state();
    if (s.pending.empty()) return;
    // Finishing may start new loads: walk a detached list and merge what was added meanwhile.
    auto work = std::move(s.pending);
    s.pending.clear();
    const uint64_t frame = Time::frameCount();
    std::vector<State::Pending> keep;
    for (auto& p : work) {
        if (p.startFrame >= frame) {
            keep.push_back(std::move(p));
            continue;
        }
        for (int n = 0; n < p.perFrame && p.next < p.steps.size(); ++n) {
            auto step = std::move(p.steps[p.next++]);
            Guard("resource load", step);
        }
        if (p.next >= p.steps.size()) {
            p.op->Finish();
        } else {
            p.op->SetProgress(static_cast<float>(p.next) / static_cast<float>(p.steps.size()));
            keep.push_back(std::move(p));
        }
    }
    auto& again = state();
    for (auto& p : again.pending) keep.push_back(std::move(p));
    again.pending = std::move(keep);
}

namespace {

std::optional<fs::path> spriteFile(std::string_view path) {
    if (!safePath(path)) return std::nullopt;
    const fs::path base = fs::path(rootFolder()) / std::string(path);
    std::error_code ec;
    for (std::string_view ext : kSpriteExts) {
        fs::path file = base;
        file += ext;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<const Sprite> makeSprite(std::string_view path, const fs::path& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = lastPart(path);
    sprite->path = std::string(path);
    if (file.extension() == ".png") {
        // Width and height sit big-endian in the IHDR chunk right after the 8-byte signature.
        std::ifstream in(file, std::ios::binary);
        unsigned char head[24] = {};
        if (in.read(reinterpret_cast<char*>(head), sizeof head) && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
            auto be = [&](int at) {
                return static_cast<int>((uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
                                        (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]));
            };
            sprite->width = be(16);
            sprite->height = be(20);
        }
    }
    return sprite;
}

// The listing walks the root's folder, so every file's path begins with the folder as written: a
// textual cut is exact (and resolving each path's links costs a few system calls a file).
std::string relativeResourcePath(const std::string& file, std::string_view ext) {
    const std::string& root = rootFolder();
    size_t from = file.compare(0, root.size(), root) == 0 ? root.size() : 0;
    if (from > 0 && from < file.size() && file[from] == '/') ++from;
    return file.substr(from, file.size() - from - ext.size());
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Resource paths of the files under folder, one sorted list per group of extensions: a file goes
// to the first group holding one of its name's endings. One walk of the folder for every group.
template <size_t N>
std::array<std::vector<std::string>, N>
listUnder(std::string_view folder, const std::array<std::initializer_list<std::string_view>, N>& groups) {
    std::array<std::vector<std::string>, N> out;
    const fs::path dir = folder.empty() ? fs::path(rootFolder()) : fs::path(rootFolder()) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string& file = it->path().native();
        const std::string_view name = std::string_view(file).substr(file.rfind('/') + 1);
        [&] {
            for (size_t g = 0; g < N; ++g)
                for (std::string_view ext : groups[g])
                    if (endsWith(name, ext)) {
                        out[g].push_back(relativeResourcePath(file, ext));
                        return;
                    }
        }();
    }
    for (auto& list : out) std::sort(list.begin(), list.end());
    return out;
}

std::vector<std::string> listUnder(std::string_view folder, std::initializer_list<std::string_view> exts) {
    return std::move(listUnder<1>(folder, {exts})[0]);
}

bool folderExists(std::string_view folder) {
    if (folder.empty()) return true;
    if (!safePath(folder)) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(rootFolder()) / std::string(folder), ec);
}

} // namespace

void Resources::SetRoot(std::string root) {
    rootFolder() = root.empty() ? defaultRoot() : std::move(root);
    auto& s = state();
    s.templates.clear();
    s.templateTexts.clear();
    s.sprites.clear();
}

const std::string& Resources::Root() { return rootFolder(); }

// ---- text ----

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    if (!safePath(path)) return std::nullopt;
    const fs::path base = fs::path(rootFolder()) / std::string(path);
    for (const char* ext : {".csv", ".json", ".txt", ""}) {
        fs::path file = base;
        file += ext;
        if (auto text = readFile(file)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto text = TryLoadText(path);
    if (!text) logMissing(path);
    return text;
}

std::shared_ptr<const TextAsset> AssetLoader<TextAsset>::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{lastPart(path), std::move(*text)});
}

// ---- templates ----

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto& s = state();
    if (auto it = s.added.find(path); it != s.added.end()) return it->second;
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    std::optional<std::string> text;
    if (auto it = s.templateTexts.find(path); it != s.templateTexts.end()) {
        text = std::move(it->second);
        s.templateTexts.erase(it);
    } else if (safePath(path)) {
        text = readFile(fs::path(rootFolder()) / (std::string(path) + kTemplateExt));
    }
    if (!text) {
        logMissing(path);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const Template> tpl = Template::ParseText(std::string(path), *text, &error);
    if (!tpl) {
        Debug::LogError("malformed template " + std::string(path) + ": " + error);
        return nullptr;
    }
    s.templates.emplace(std::string(path), tpl);
    return tpl;
}

namespace {

// A preload's step: the file's text, kept until the template is first loaded (a template nothing
// uses costs no parse). What a load would find is the same: the text as read now.
void preloadTemplate(const std::string& path) {
    auto& s = state();
    if (s.added.count(path) || s.templates.count(path) || s.templateTexts.count(path)) return;
    std::optional<std::string> text;
    if (safePath(path)) text = readFile(fs::path(rootFolder()) / (path + kTemplateExt));
    if (!text) {
        logMissing(path);
        return;
    }
    s.templateTexts.emplace(path, std::move(*text));
}

} // namespace

bool Resources::TemplateExists(std::string_view path) {
    auto& s = state();
    if (s.added.count(path) || s.templates.count(path) || s.templateTexts.count(path)) return true;
    std::error_code ec;
    return safePath(path) && fs::is_regular_file(fs::path(rootFolder()) / (std::string(path) + kTemplateExt), ec);
}

void Resources::AddTemplate(std::string path, std::shared_ptr<const Template> tpl) {
    auto& s = state();
    if (!tpl) {
        s.added.erase(path);
        return;
    }
    s.added[std::move(path)] = std::move(tpl);
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    auto tpl = LoadTemplate(path);
    return tpl ? tpl->Instantiate(parent) : nullptr;
}

namespace {

// The files' templates under folder with the templates added under it in code, sorted.
std::vector<std::string> withAddedTemplates(std::string_view folder, std::vector<std::string> out) {
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& [path, tpl] : state().added)
        if (path.compare(0, prefix.size(), prefix) == 0 && !std::binary_search(out.begin(), out.end(), path))
            out.insert(std::upper_bound(out.begin(), out.end(), path), path);
    return out;
}

} // namespace

std::vector<std::string> Resources::ListTemplates(std::string_view folder) {
    return withAddedTemplates(folder,
                              folderExists(folder) ? listUnder(folder, {kTemplateExt}) : std::vector<std::string>{});
}

// ---- sprites ----

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    auto& s = state();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    auto file = spriteFile(path);
    if (!file) {
        logMissing(path);
        return nullptr;
    }
    auto sprite = makeSprite(path, *file);
    s.sprites.emplace(std::string(path), sprite);
    return sprite;
}

std::vector<std::shared_ptr<const Sprite>> Resources::LoadAllSprites(std::string_view folder) {
    std::vector<std::shared_ptr<const Sprite>> out;
    if (!folderExists(folder)) {
        logMissing(folder);
        return out;
    }
    for (const auto& path : listUnder(folder, kSpriteExts))
        if (auto sprite = LoadSprite(path)) out.push_back(std::move(sprite));
    return out;
}

// ---- asynchronous loads ----

void Resources::ScheduleAsync(std::shared_ptr<AsyncOperation> op, std::vector<std::function<void()>> steps,
                              int perFrame) {
    auto& s = state();
    State::Pending p;
    p.op = std::move(op);
    p.steps = std::move(steps);
    p.perFrame = std::max(1, perFrame);
    // Inside a frame the load starts with the next one; between frames, with the next Step.
    p.startFrame = World::Get().inFrame() ? Time::frameCount() : 0;
    s.pending.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> Resources::LoadAllAsync(std::string_view folder) {
    auto op = std::make_shared<AsyncOperation>();
    std::vector<std::function<void()>> steps;
    if (!folder.empty() && !folderExists(folder)) {
        if (TemplateExists(folder))
            steps.emplace_back([p = std::string(folder)] { preloadTemplate(p); });
        else
            logMissing(folder);
    } else {
        // One walk of the folder for both kinds.
        auto files = listUnder<2>(folder, {{{kTemplateExt}, kSpriteExts}});
        for (auto& path : withAddedTemplates(folder, std::move(files[0])))
            steps.emplace_back([path] { preloadTemplate(path); });
        for (auto& path : files[1]) steps.emplace_back([path] { LoadSprite(path); });
    }
    if (steps.empty()) steps.emplace_back([] {});
    ScheduleAsync(op, std::move(steps), 8);
    return op;
}

} // namespace engine
