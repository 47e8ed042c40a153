// Interactable state through the group chain, button clicks, toggles and their groups.
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Decides whether widgets may react and carries their state changes to listeners. Clicks and
// submits pass through IsInteractable first, while setIsOn called from code does not. A toggle and
// its group hold references to each other: the toggle reports switching on through notifyOn, and
// the group switches its other members off. Membership changes go through setGroup, which keeps
// both sides in step.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Refuses to switch off the last active toggle of a group unless allowSwitchOff is set.
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() <= 1) return;
    isOn_ = on;
    applyGraphic();
    // The other toggles go off, and their listeners hear it, before this toggle's own listeners
    // run.
    if (on)
        if (ToggleGroup* g = group_.get()) g->notifyOn(this);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    applyGraphic();
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->add(this);
        if (isOn_) group->notifyOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnSubmit(const PointerEventData& e) { OnPointerClick(e); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

void Toggle::applyGraphic() {
    if (Graphic* g = graphic.get()) g->gameObject()->SetActive(isOn_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, since setIsOn would otherwise refuse the last active toggle.
    allowSwitchOff = true;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get()) t->setIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::notifyOn(Toggle* on) {
    for (const auto& r : toggles_) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn()) continue;
        // Set directly, which bypasses the allowSwitchOff check in setIsOn.
        t->isOn_ = false;
        t->applyGraphic();
        t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::add(Toggle* t) {
    for (const auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

} // namespace engine
