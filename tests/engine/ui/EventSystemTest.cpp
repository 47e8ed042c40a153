// Hit order and blocking, the pointer state machine, delivery and presses through the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

// Records the pointer events it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ISubmitHandler {
public:
    // Filled in order of delivery and never emptied by the class itself. Tests clear it between
    // gestures or count within it.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin-drag"); }
    void OnDrag(const PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end-drag"); }
    void OnSubmit(const PointerEventData&) override { events.push_back("submit"); }
};

// Lets presses through a hole, as a tutorial mask does.
class Hole : public Component, public RaycastFilter {
public:
    Rect hole;
    // Inside the rectangle the location is declared invalid for this object, so the hit passes on
    // to whatever lies behind it.
    bool IsRaycastLocationValid(Vector2 p) const override { return !hole.Contains(p); }
};

// Keeps the order of the hits, so comparing the result also checks what lies in front of what.
std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}

using EventSystemTest = UiTest;

// Checks the plain order first, then takes `front` or `back` out of the hit test in five different
// ways.
TEST_F(EventSystemTest, HitsComeFrontToBackAndBlockersDecideWhatIsHit) {
    RectTransform* back = node("back", nullptr, {0, 0}, {400, 400});
    node("child", back->gameObject(), {0, 0}, {100, 100});
    RectTransform* front = node("front", nullptr, {0, 0}, {200, 200});
    const Vector2 centre{540, 960};
    // A later sibling lies in front of an earlier one, and a child in front of its parent.
    EXPECT_EQ(names(EventSystem::RaycastAll(centre)), (std::vector<std::string>{"front", "child", "back"}));

    // Each case starts from the same scene, because the loop undoes the change afterwards. A new
    // kind of change needs its undo there too. The group case sits on `back` and takes its child
    // out as well, which leaves `front` alone.
    struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> hits;
    } cases[] = {
        {"not a raycast target", [&] { front->GetComponent<Image>()->raycastTarget = false; }, {"child", "back"}},
        {"inactive", [&] { front->gameObject()->SetActive(false); }, {"child", "back"}},
        {"group blocks no raycasts",
         [&] { back->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); },
         {"front"}},
        {"a hole in the front",
         [&] {
             // The hole spans x 500 to 600 and y 900 to 1000, which contains the tested point at
             // 540, 960.
             front->gameObject()->AddComponent<Hole>()->hole = {500, 900, 100, 100};
         },
         {"child", "back"}},
        {"moved aside",
         [&] {
             // At 200 wide and moved by 300, `front` starts at x 740 and no longer covers 540.
             front->setAnchoredPosition({300, 0});
         },
         {"child", "back"}},
    };
    for (const auto& c : cases) {
        c.change();
        // Brings the hit test up to date with the change before the raycast is made.
        Canvas::RebuildAll();
        EXPECT_EQ(names(EventSystem::RaycastAll(centre)), c.hits) << c.what;
        // Undo for the next case.
        front->GetComponent<Image>()->raycastTarget = true;
        front->gameObject()->SetActive(true);
        front->setAnchoredPosition({0, 0});
        // Destroys the added component, not the node. The step at the end of the loop lets that
        // take effect before the next case.
        if (auto* g = back->GetComponent<CanvasGroup>()) GameObject::Destroy(g);
        if (auto* h = front->GetComponent<Hole>()) GameObject::Destroy(h);
        driver.step();
    }
}

// The two nodes lie side by side, centred at x 340 and 740, each with its own recorder. This shows
// which of them hears about a gesture that starts on one and ends on the other.
TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameObjectWithoutADrag) {
    RectTransform* a = node("a", nullptr, {-200, 0}, {200, 200});
    RectTransform* b = node("b", nullptr, {200, 0}, {200, 200});
    auto* ra = a->gameObject()->AddComponent<Recorder>();
    auto* rb = b->gameObject()->AddComponent<Recorder>();
    const Vector2 pa{340, 960}, pb{740, 960};

    driver.tap(pa);
    // The exit comes last: once the finger has lifted, a touch is no longer over anything.
    EXPECT_EQ(ra->events, (std::vector<std::string>{"down", "up", "click", "exit"}));

    ra->events.clear();
    driver.drag(pa, pb, 0.2f); // the press began a drag: no click anywhere
    EXPECT_EQ(ra->events.front(), "down");
    // The drag begins right after the press, before any exit is reported. The checks after this
    // one count events, since the number of `drag` entries depends on the frames the gesture
    // takes.
    EXPECT_EQ(ra->events[1], "begin-drag");
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "click"), 0);
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "end-drag"), 1);
    // The release goes to `a`, where the press began, although the finger lifts over `b`.
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "up"), 1);
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "exit"), 1); // left for b
    EXPECT_EQ(std::count(rb->events.begin(), rb->events.end(), "click"), 0);

    // A small wobble under the drag threshold is still a click.
    ra->events.clear();
    // Five pixels is too little to begin a drag, so the gesture ends as an ordinary click.
    driver.drag(pa, pa + Vector2{5, 0}, 0.1f);
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "click"), 1);
    EXPECT_EQ(std::count(ra->events.begin(), ra->events.end(), "begin-drag"), 0);
}

// The label lies over the whole button and takes the hit, and the click then climbs to the button.
// The rest of the test covers disabling through a group, removing listeners and sending an event
// directly.
TEST_F(EventSystemTest, EventsGoToTheFirstObjectUpTheHierarchyWithAHandler) {
    RectTransform* button = node("button", nullptr, {0, 0}, {300, 100});
    node("label", button->gameObject(), {0, 0}, {300, 100}); // covers the button, handles nothing
    auto* b = button->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The returned handle is what `RemoveListener` needs. Removing it a second time gives false.
    const auto id = b->AddListener([&] { ++clicks; });
    EXPECT_TRUE(driver.click("button"));
    EXPECT_EQ(clicks, 1);

    // Interactable through the group chain; listeners removed by handle.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    // The group sits on the canvas, so the button is switched off by a parent without being
    // touched itself.
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_TRUE(driver.click("button")); // the press lands, the button ignores it
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    EXPECT_TRUE(b->RemoveListener(id));
    EXPECT_FALSE(b->RemoveListener(id));
    EXPECT_TRUE(driver.click("button"));
    EXPECT_EQ(clicks, 1);

    // Re-delivery to a chosen object: a submit clicks the button, whatever lies above it.
    b->AddListener([&] { ++clicks; });
    // Names its target directly, so no hit test takes place. Of the two listeners added so far
    // only the second is left, hence one more click.
    EXPECT_TRUE(ExecuteEvents::Execute(button->gameObject(), {}, UiEvent::Submit));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ExecuteEvents::Execute(canvas, {}, UiEvent::Submit)); // no handler there
}

// The recorder sits on the parent, whose area is split between two children. Moving from one child
// to the other must not look like leaving the parent.
TEST_F(EventSystemTest, LeavingANodeTellsItAndItsParentsButNotWhatThePointerStaysIn) {
    RectTransform* button = node("button", nullptr, {0, 0}, {400, 200});
    node("left", button->gameObject(), {-100, 0}, {200, 200});
    node("right", button->gameObject(), {100, 0}, {200, 200});
    auto* r = button->gameObject()->AddComponent<Recorder>();
    // Down on one child, across to the other: still inside the button, no exit.
    driver.drag({440, 960}, {640, 960}, 0.2f);
    EXPECT_EQ(std::count(r->events.begin(), r->events.end(), "exit"), 1); // only when the finger lifts
    r->events.clear();
    // The button ends at x 740, so the pointer leaves it for good on its way to 1000.
    driver.drag({440, 960}, {1000, 960}, 0.2f); // off the button
    EXPECT_EQ(std::count(r->events.begin(), r->events.end(), "exit"), 1);
    // The pointer left while it was still down, so the exit comes ahead of the release. The count
    // above has already made sure that there is an exit to find.
    EXPECT_EQ(std::find(r->events.begin(), r->events.end(), "exit") <
                  std::find(r->events.begin(), r->events.end(), "up"),
              true);
}

// `click` acts as a player could and fails with a reason when the node cannot be reached. `tap`
// just presses a point on the screen.
TEST_F(EventSystemTest, TheDriverRefusesPressesOnHiddenOrCoveredNodes) {
    RectTransform* button = node("button", nullptr, {0, 0}, {300, 100});
    int clicks = 0;
    button->gameObject()->AddComponent<Button>()->AddListener([&] { ++clicks; });
    // Covers the full 1080 by 1920 screen and is created after the button, so it lies in front.
    RectTransform* overlay = node("overlay", nullptr, {0, 0}, {1080, 1920});
    EXPECT_FALSE(driver.click("button"));
    // The message names the node that is in the way.
    EXPECT_NE(driver.lastError().find("'overlay' covers it"), std::string::npos) << driver.lastError();
    driver.tap({540, 960}); // a raw tap lands on the overlay
    EXPECT_EQ(clicks, 0);

    // The overlay goes first, so that the next refusal is due to the hidden button and not to what
    // covers it.
    overlay->gameObject()->SetActive(false);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.click("button"));
    EXPECT_NE(driver.lastError().find("hidden"), std::string::npos);
    EXPECT_FALSE(driver.click("nothing/here"));
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(driver.click("button"));
    EXPECT_EQ(clicks, 1);
}

// Drives the input state by hand instead of through a gesture. Each change of the button needs a
// step of its own, or press and release would fall into one frame.
TEST_F(EventSystemTest, TheMouseIsPointerZeroAndPointerOverUiIsKnown) {
    RectTransform* a = node("a", nullptr, {0, 0}, {200, 200});
    auto* r = a->gameObject()->AddComponent<Recorder>();
    Input::SetMousePosition({540, 960});
    Input::SetMouseButton(0, true);
    driver.step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Input::SetMouseButton(0, false);
    driver.step();
    // Unlike a tap there is no exit here: the mouse is still over the node after the button is
    // released.
    EXPECT_EQ(r->events, (std::vector<std::string>{"down", "up", "click"}));
    Input::SetMousePosition({10, 10});
    Input::SetMouseButton(0, true);
    // The point 10, 10 is far outside the node, which spans x 440 to 640, so the press is over no
    // UI.
    driver.step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

// Remembers how far apart two fingers were, frame by frame.
class FingerWatcher : public Component {
public:
    // One entry for each frame with two fingers down, in order of time.
    std::vector<float> distances;
    void Update() override {
        // Frames before and after the gesture have no second finger. Skipping them keeps
        // `GetTouch(1)` valid and the list free of gaps.
        if (Input::touchCount() == 2)
            distances.push_back((Input::GetTouch(1).position - Input::GetTouch(0).position).magnitude());
    }
};

TEST_F(EventSystemTest, APinchMovesTwoFingersApart) {
    auto* w = GameObject::Create("watcher")->AddComponent<FingerWatcher>();
    driver.step();
    driver.pinch({540, 960}, 100, 400, 0.2f);
    // Stops the test here if too little was recorded, because `front` and `back` need a list that
    // is not empty.
    ASSERT_GE(w->distances.size(), 3u);
    // The numbers given to `pinch` are the full distance between the fingers, not the distance of
    // each from the centre.
    EXPECT_FLOAT_EQ(w->distances.front(), 100);
    EXPECT_FLOAT_EQ(w->distances.back(), 400);
    // The fingers must never come closer together on the way, though they may stay put for a
    // frame.
    for (size_t i = 1; i < w->distances.size(); ++i) EXPECT_GE(w->distances[i], w->distances[i - 1]);
}

TEST_F(EventSystemTest, DestroyedWidgetsLeaveTheHitTestAtOnce) {
    RectTransform* a = node("a", nullptr, {0, 0}, {200, 200});
    // Puts the node into the hit test first. Without this the empty result below could mean that
    // it had never been there.
    Canvas::RebuildAll();
    GameObject::Destroy(a->gameObject());
    driver.step(); // gone at the end of the frame
    // No full rebuild is asked for after the destruction, and the node must still be out of the
    // hits.
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
}

} // namespace
} // namespace engine::testing
