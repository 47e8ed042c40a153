// A fresh world with one screen canvas of 1080 x 1920 and helpers to build UI nodes; engine only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        Debug::StartCapture();
        Debug::ClearCaptured();
        World::Get().Reset(1);
        Input::Reset();
        Screen::SetResolution(1080, 1920);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        World::Get().Reset(1);
        Debug::StopCapture();
        Debug::ClearCaptured();
    }

    // A node with a rectangle (centred anchors and pivot unless changed) and, with `image`, an
    // image that takes hits.
    RectTransform* node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, bool image = true) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        auto* r = g->AddComponent<RectTransform>();
        r->setAnchoredPosition(pos);
        r->setSizeDelta(size);
        if (image) g->AddComponent<Image>();
        return r;
    }

    GameObject* canvas = nullptr;
    Driver driver;
};

} // namespace engine::testing
