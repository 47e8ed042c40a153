// Application settings, URL opening stand-in, focus/pause/quit notices, screen size.
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Component.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Stores.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/detail/Executable.h"

namespace engine {
namespace {

SystemLanguage languageFromEnvironment();

struct AppState {
    bool quitRequested = false;
    UrlOpener* opener = nullptr;
    std::vector<std::string> opened;
    SystemLanguage language = languageFromEnvironment();
    int targetFrameRate = -1;
    bool runInBackground = false;
    int width = 1080;
    int height = 1920;
};

// A folder named after the executable under the user's data directory.
std::string defaultDataPath() {
    const std::string name = detail::ExecutableName();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + name;
    return name + "-data";
}

SystemLanguage languageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    const std::string l = lang ? lang : "";
    if (l.rfind("zh_TW", 0) == 0 || l.rfind("zh_HK", 0) == 0) return SystemLanguage::ChineseTraditional;
    if (l.rfind("zh", 0) == 0) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::English;
}

// What a world's code may change goes back to the defaults with each world.
AppState& app() {
    static WorldLocal<AppState> s;
    return s.get();
}

// Like the device's own storage, the data folder outlives a world: a fresh world on the same
// folder is how a restart reads what the last run saved.
std::string& dataPath() {
    static std::string path = defaultDataPath();
    return path;
}

template <class F>
void sendToAll(const char* what, F&& f) {
    World::Get().forEachComponent([&](Component* c) {
        if (c->gameObject() && c->gameObject()->activeInHierarchy()) detail::callGuarded(c, what, [&] { f(c); });
    });
}

} // namespace

void Application::Quit() {
    app().quitRequested = true;
    sendToAll("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
    FlushStores(); // nothing written before quitting may be lost
}

bool Application::quitRequested() { return app().quitRequested; }

void Application::OpenURL(std::string_view url) {
    auto& s = app();
    s.opened.emplace_back(url);
    if (s.opener)
        s.opener->Open(std::string(url));
    else
        Debug::Log("open URL: " + std::string(url));
}

void Application::SetUrlOpener(UrlOpener* opener) { app().opener = opener; }
const std::vector<std::string>& Application::openedUrls() { return app().opened; }

SystemLanguage Application::systemLanguage() { return app().language; }
void Application::SetSystemLanguage(SystemLanguage language) { app().language = language; }

int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { app().targetFrameRate = fps; }
bool Application::runInBackground() { return app().runInBackground; }
void Application::setRunInBackground(bool run) { app().runInBackground = run; }

const std::string& Application::persistentDataPath() { return dataPath(); }
void Application::SetPersistentDataPath(std::string path) { dataPath() = std::move(path); }

void Application::SendFocus(bool hasFocus) {
    sendToAll("OnApplicationFocus", [&](Component* c) { c->OnApplicationFocus(hasFocus); });
    if (!hasFocus) FlushStores(); // nothing written before the focus is lost may be lost
}

void Application::SendPause(bool paused) {
    sendToAll("OnApplicationPause", [&](Component* c) { c->OnApplicationPause(paused); });
}

int Screen::width() { return app().width; }
int Screen::height() { return app().height; }
void Screen::SetResolution(int width, int height) {
    app().width = width;
    app().height = height;
}

} // namespace engine
