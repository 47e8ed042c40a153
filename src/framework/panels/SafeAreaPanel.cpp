// Safe-area anchors.
#include "framework/panels/SafeAreaPanel.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace prison {

// Anchors a panel to a screen area by turning pixels into fractions of the screen size.
engine::Rect SafeAreaUtils::Get() {
    return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void SafeAreaPanel::ApplySafeArea() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<engine::RectTransform>();
    const engine::Rect area = SafeAreaUtils::Get();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Guards the divisions below; the anchors then keep their old values.
    if (w <= 0 || h <= 0) return;
    // On a 1080 by 1920 screen the full area gives a minimum of (0, 0) and a maximum of
    // (1080/1080, 1920/1920) = (1, 1).
    rect->setAnchorMin({area.x / w, area.y / h});
    rect->setAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

} // namespace prison
