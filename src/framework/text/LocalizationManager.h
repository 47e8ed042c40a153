// The notification that the language changed, for self-localizing text widgets.
#pragma once

#include <string_view>
#include <vector>

#include "framework/events/CallBack.h"

namespace prison {

class LocalizationManager {
public:
    static constexpr std::string_view kUILayerName = "UI";

    // Listeners of OnLocalize, called in the order of registration. Adding the same listener
    // twice registers it twice; removing takes off the latest registration.
    static void AddOnLocalize(CallBack<> listener);
    static void RemoveOnLocalize(const CallBack<>& listener);
    static bool HasOnLocalize();
    static size_t OnLocalizeCount();
    // Calls every live listener once, each inside the exception barrier; listeners added or
    // removed meanwhile take effect at the next notification.
    static void Notify();
};

} // namespace prison
