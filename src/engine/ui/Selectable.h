// Widgets the player can operate: selectable base, button, toggle and toggle group.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;

// Interactable when its own flag is set, its object is active and every canvas group above it
// allows interaction.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
    // The graphic that shows the state (the image on the same object, unless set).
    Ref<Graphic> targetGraphic;
};

// Clicks on a button call its listeners, in the order added, while it is interactable. A click
// comes from the pointer (down and up over the button without a drag) or a submit.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Signal<> onClick;
    using ListenerId = Signal<>::ListenerId;
    ListenerId AddListener(std::function<void()> listener) { return onClick.AddListener(std::move(listener)); }
    bool RemoveListener(ListenerId id) { return onClick.RemoveListener(id); }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    size_t listenerCount() const { return onClick.listenerCount(); }
    // A press from code: calls every listener (each inside the barrier) if the button is
    // interactable and active. Returns false when nothing was called.
    bool Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnSubmit(const PointerEventData&) override { Click(); }
};

class ToggleGroup;

// An on/off switch; in a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Signal<bool> onValueChanged;
    Ref<Graphic> graphic; // the check mark, shown while on
    bool isOn() const { return isOn_; }
    // Changes the state and tells the listeners (only on a change).
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit(const PointerEventData&) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void applyGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;
    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void notifyOn(Toggle* on);
    void add(Toggle* t);
    void remove(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
