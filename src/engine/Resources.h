// Packed resources addressed by path without extension ("Data/Table", "UI/Panel", "Prefabs/Role/Car").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Template.h"

namespace engine {

class GameObject;

// A text resource as an asset.
struct TextAsset {
    std::string name; // the last part of the path
    std::string text;
};

// A picture by name. Headless runs draw nothing, so a sprite is its name, its path and, for
// PNG files, its size in pixels (0 when unknown).
struct Sprite {
    std::string name; // the last part of the path ("p1" for "Sprites/Special/SpecialPolice/p1")
    std::string path;
    int width = 0;
    int height = 0;
};

// One loader per asset kind: static std::shared_ptr<const T> Load(std::string_view path),
// which yields nullptr and one log line naming the path when there is no such resource.
// Other kinds (audio clips) add their own specialisation next to their type.
template <class T>
struct AssetLoader;

// An asynchronous load: done on a later frame, with the asset (nullptr when missing).
template <class T>
class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<const T> asset;
};

// Resources live as files under one root folder. A path names a resource without its file
// extension, exactly as its user spells it; the file on disk carries one of the extensions of
// its kind:
//   text      <path>.csv, <path>.json, <path>.txt, then <path> itself
//   template  <path>.prefab.json (see Template.h for the format)
//   sprite    <path>.png, <path>.jpg, <path>.jpeg
// A missing path (or one that is empty, absolute or climbs out with "..") yields nothing and
// one log line naming it, never a crash. Loaded templates and sprites are cached for the life
// of the world (World::Reset and SetRoot clear the cache).
class Resources {
public:
    // The root folder, a setting; by default (and after SetRoot("")) the folder "resources"
    // beside the running executable. Every World::Reset puts the default back.
    static void SetRoot(std::string root);
    static const std::string& Root();

    static std::optional<std::string> LoadText(std::string_view path);
    // As LoadText, without the log line for a missing path.
    static std::optional<std::string> TryLoadText(std::string_view path);

    // Object templates. A template added in code under a path (tests, generated content)
    // takes the place of any file of that path until the world is reset.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static bool TemplateExists(std::string_view path);
    static void AddTemplate(std::string path, std::shared_ptr<const Template> tpl);
    // Loads and instantiates; nullptr (and the log line) when missing.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // Paths of every template file under a folder ("" for all), sorted; added templates too.
    static std::vector<std::string> ListTemplates(std::string_view folder = {});

    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    // Every sprite under a folder and its sub-folders, sorted by path; empty (and a log line)
    // when the folder does not exist.
    static std::vector<std::shared_ptr<const Sprite>> LoadAllSprites(std::string_view folder);

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return AssetLoader<T>::Load(path);
    }

    // Starts a load that finishes on a later frame: the progress is 0.5 after the first frame
    // and the request is done (asset set, progress 1) in the second. Never done in the frame of
    // the call.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);

    // Preloads every template and sprite under a folder ("" for the whole root; a single
    // template's path loads that one) into the cache, eight a frame from the next frame on,
    // with progress = loaded / total; an empty set is done in the next frame.
    static std::shared_ptr<AsyncOperation> LoadAllAsync(std::string_view folder);

    // For loaders: runs the steps from the next frame on, at most perFrame each frame, sets
    // the progress after each frame and finishes the operation after the last step.
    static void ScheduleAsync(std::shared_ptr<AsyncOperation> op, std::vector<std::function<void()>> steps,
                              int perFrame);
};

template <>
struct AssetLoader<Template> {
    static std::shared_ptr<const Template> Load(std::string_view path) { return Resources::LoadTemplate(path); }
};
template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<const Sprite> Load(std::string_view path) { return Resources::LoadSprite(path); }
};
template <>
struct AssetLoader<TextAsset> {
    static std::shared_ptr<const TextAsset> Load(std::string_view path);
};

template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    ResourceRequest<T>* raw = request.get(); // kept alive by the schedule until it is done
    std::vector<std::function<void()>> steps;
    steps.emplace_back([] {});
    steps.emplace_back([raw, p = std::string(path)] { raw->asset = AssetLoader<T>::Load(p); });
    ScheduleAsync(request, std::move(steps), 1);
    return request;
}

} // namespace engine
