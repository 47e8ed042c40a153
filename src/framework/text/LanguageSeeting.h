// Chooses the language when the loading scene is created: the stored UI language, else the device's.
#pragma once

#include <cstdint>

#include "framework/singletons/DDOLSingleton.h"

namespace prison {

class LanguageSeeting : public DDOLSingleton<LanguageSeeting> {
public:
    LanguageSeeting() = default;
    explicit LanguageSeeting(int32_t languageIndex) : language(languageIndex) {}

    // A UI language index (en 0, ch 1, TW 2), as placed in the scene; replaced by the preference
    // `AppLanguage` when it exists, or by 1 on a Chinese device.
    int32_t language = 0;

    // Loads the language table, settles `language` and switches the texts to it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override {}

    void OnLocalize() {}
};

} // namespace prison
