// Application settings, URL opening stand-in, focus/pause/quit notices, screen size.
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Component.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Stores.h"
#include "engine/World.h"

namespace engine {
namespace {

struct AppState {
    bool quitRequested = false;
    UrlOpener* opener = nullptr;
    std::vector<std::string> opened;
    SystemLanguage language = SystemLanguage::English;
    int targetFrameRate = -1;
    bool runInBackground = false;
    std::string persistentDataPath;
    int width = 1080;
    int height = 1920;
    uint64_t generation = ~0ull;
};

std::string defaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/prison";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/prison";
    return "prison-data";
}

SystemLanguage languageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    const std::string l = lang ? lang : "";
    if (l.rfind("zh_TW", 0) == 0 || l.rfind("zh_HK", 0) == 0) return SystemLanguage::ChineseTraditional;
    if (l.rfind("zh", 0) == 0) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::English;
}

AppState& app() {
    static AppState s;
    // The settings a test may change go back to their defaults with each world reset.
    if (s.generation != World::Get().generation()) {
        const std::string keepPath = s.persistentDataPath;
        s = AppState{};
        s.persistentDataPath = keepPath.empty() ? defaultDataPath() : keepPath;
        s.language = languageFromEnvironment();
        s.generation = World::Get().generation();
    }
    return s;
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

const std::string& Application::persistentDataPath() { return app().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { app().persistentDataPath = std::move(path); }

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
