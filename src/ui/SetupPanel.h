// The settings panel "Setup": music and sound switches, the two web pages, the contact row, close,
// and the (hidden) language choice.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/UIManager.h"

namespace engine {
class Button;
class Dropdown;
class Image;
} // namespace engine

namespace prison {

// Widgets by child name, bound when created: the switch faces "yinxue_on", "yinxue_off",
// "yinxiao_on", "yinxiao_off"; the buttons "yinyue_btn", "yinxiao_btn", "close_btn",
// "privacy_btn", "agreement_btn", "copy_btn"; "qqGo", "copySuccess_tt", the language list
// "go_Dropdown" (its Dropdown) and its arrow "Arrow".
class SetupPanel : public engine::Component {
public:
    static inline engine::Ref<SetupPanel> Instance;

    engine::Ref<engine::GameObject> yinxue_on, yinxue_off, yinxiao_on, yinxiao_off;
    engine::Ref<engine::GameObject> qqGo, copySuccessTxt;
    engine::Ref<engine::Button> copyBtn;
    // The language list (drop-down) of the panel; hidden at start.
    engine::Ref<engine::GameObject> languageDropdown;
    engine::Ref<engine::Dropdown> dropDown;
    engine::Ref<engine::Image> Arrow;
    std::string unfoldArrow = "arrow_up", foldArrow = "arrow_down";
    // The UI manager whose language index (en 0, ch 1, TW 2) picks per-language pictures; the
    // scene's UIManager.Instance unless set. While it is unset (or gone) every pick counts as a
    // change.
    engine::Ref<UIManager> uiManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnYinyueButtonClicked();
    void OnYinxiaoButtonClicked();
    void OnCloseButtonClicked() { OnPannelClose(); }
    void OnPannelClose();
    void OpenUrl1();
    void OpenUrl2();
    void OnDropUnfold();
    void OnDropfolded();
    // Entry n of the language list was picked: 0 English, 1 simplified Chinese, 2 traditional.
    void Drop_select(int n);

private:
    void RefreshFaces();
};

// On the list the language drop-down shows while open ("Dropdown List"): tells the panel to turn
// its arrow. Objects of other names do nothing.
class LanguageDropDownList : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    bool IsList() const;
};

} // namespace prison
