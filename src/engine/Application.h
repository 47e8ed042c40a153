// Application settings and notices: quit, open URL, system language, screen, frame rate, focus.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean, Unknown };

// Opens web pages; the stand-in records and logs instead of starting a browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

class Application {
public:
    // Asks the front end to stop after this frame; components get OnApplicationQuit at once.
    static void Quit();
    static bool quitRequested();

    static void OpenURL(std::string_view url);
    static void SetUrlOpener(UrlOpener* opener); // nullptr restores the recording stand-in
    static const std::vector<std::string>& openedUrls();

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool runInBackground();
    static void setRunInBackground(bool run);

    // The folder for save files and preferences; a setting, by default a folder named after the
    // executable under the user's data directory ($XDG_DATA_HOME or ~/.local/share). It survives
    // World::Reset, as the device's storage survives a restart.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Delivered to every component of every loaded object, in creation order.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
};

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

} // namespace engine
