// What the facility panels share: button faces, ring effects, guide hand-overs and the closing steps.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Component;
class Image;
} // namespace engine

namespace prison::panels {

// The sprite of the UI language index (UIManager.language, Chinese without a UI manager) from a
// per-language array; an index the array lacks takes its first entry, an empty array "".
std::string LanguageSprite(const std::vector<std::string>& sprites);

// A purchase button's face and state: the enabled or the disabled sprite of the UI language,
// interactable only when enabled.
void SetPurchaseButton(engine::Button* button, engine::Image* face, const std::vector<std::string>& enabledSprites,
                       const std::vector<std::string>& disabledSprites, bool enabled);

// Binds the button on the panel's child `child` (found by name, inactive ones too) to a handler of
// the panel, called only while the panel lives. False, logged with `templatePath`, when the child
// or its button is missing.
bool BindButton(engine::Component* panel, std::string_view templatePath, std::string_view child,
                std::function<void()> handler);
template <class P>
bool BindButton(P* panel, std::string_view templatePath, std::string_view child, void (P::*handler)()) {
    return BindButton(panel, templatePath, child, [self = engine::Ref<P>(panel), handler] {
        if (P* p = self.get()) (p->*handler)();
    });
}

// Restarts an effect object's particles (its children's too).
void RestartParticles(engine::GameObject* effect);
// The ring effect of a purchase button: its particles and the animation of the object two levels
// above it (the button's group), when there is one.
void RestartButtonEffect(engine::GameObject* effect);

// A guide step that pointed at this panel (an active object tagged `tag`): its killAllTweens
// (GuideStepHooks) runs, its hand "tr_hand" stops animating and the step is destroyed. True when there was one.
bool RemoveGuide(std::string_view tag);
// The same, then the next step `nextStep` (a path under "UI/") opens at once on the System layer.
bool HandOverGuide(std::string_view tag, std::string_view nextStep);

// The bottom banner while a management panel is open.
void ShowBanner();
// Closing a management panel: the banner goes, the interstitial gets its chance, the button
// sound plays and the panel's object is destroyed.
void ClosePanel(engine::Component* panel);
// The task pointing hand of the special-character manager stops pointing (when both exist;
// nothing is created for it).
void CloseTaskHand();

} // namespace prison::panels
