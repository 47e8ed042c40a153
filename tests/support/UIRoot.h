// The game scene's UI root on its own, for tests that open panels without the whole scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "ui/UIManager.h"

namespace prison::testing {

// An instance of "Prefabs/UIRoot/Canvas" (the canvas, its four layer containers and the UI
// manager wired to them); nullptr and a test failure when the template is missing.
inline UIManager* MakeUIRoot() {
    engine::GameObject* root = engine::Resources::Instantiate("Prefabs/UIRoot/Canvas");
    UIManager* ui = root ? root->GetComponent<UIManager>() : nullptr;
    if (!ui) ADD_FAILURE() << "the UI root template is missing or lacks its UI manager";
    return ui;
}

} // namespace prison::testing
