// The window loop on SDL's invisible "offscreen" video driver: a left click is a tap on finger 0,
// and closing sends the focus loss before the quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/WindowFrontEnd.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class FocusProbe : public Component {
public:
    int losses = 0;
    bool quitBeforeLoss = false;
    void OnApplicationFocus(bool focus) override {
        if (!focus) ++losses, quitBeforeLoss = Application::quitRequested();
    }
};

class WindowFrontEndTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<window::WindowFrontEnd>();
        if (!window->Open(540, 960, "test")) GTEST_SKIP() << window->error();
    }
    void TearDown() override {
        window.reset();
        EngineTest::TearDown();
    }
    // A mouse event in the window's own pixels (the renderer maps it to the screen's).
    void push(Uint32 type, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.windowID = window->windowId();
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y, e.button.windowID = window->windowId();
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    std::unique_ptr<window::WindowFrontEnd> window;
};

TEST_F(WindowFrontEndTest, AClickShorterThanAFrameTapsTheButtonUnderIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* node = GameObject::Create("button", canvas);
    auto* rt = node->AddComponent<RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({200, 200}); // the screen's lower-left corner
    node->AddComponent<Image>()->sprite = "button";
    int clicks = 0;
    node->AddComponent<Button>()->AddListener([&] { ++clicks; });
    driver.step();
    // The window is half the screen's size: (50, 910) in it is (100, 100) on the screen.
    push(SDL_MOUSEBUTTONDOWN, 50, 910);
    push(SDL_MOUSEBUTTONUP, 50, 910);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(driver, 1.0f / 30.0f));
    EXPECT_EQ(clicks, 1);
    // Far from the button: no click.
    push(SDL_MOUSEBUTTONDOWN, 500, 100);
    push(SDL_MOUSEBUTTONUP, 500, 100);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(driver, 1.0f / 30.0f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFrontEndTest, ClosingSendsTheFocusLossThenQuits) {
    auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
    ASSERT_TRUE(window->Frame(driver, 1.0f / 30.0f));
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window->Frame(driver, 1.0f / 30.0f));
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(probe->losses, 1);
    EXPECT_FALSE(probe->quitBeforeLoss);
    EXPECT_TRUE(Application::quitRequested());
}

} // namespace
