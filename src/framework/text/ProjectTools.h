// Scene-node search and small UI wiring helpers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
class Text;
class Button;
} // namespace engine

namespace prison {

class ProjectTools {
public:
    // First node named exactly `name` in a depth-first, pre-order walk from `node` itself,
    // children in order; inactive nodes count. nullptr when there is none.
    static engine::Transform* FindChildByName(engine::Transform* node, std::string_view name);
    static engine::Transform* GetOutChild(engine::Transform* node, std::string_view name) {
        return FindChildByName(node, name);
    }
    static void Do(engine::Text* text, std::string content);
    static void DoU(engine::Button* button, std::function<void()> listener);
    static void DoA(engine::Button* button, std::function<void()> action);
};

} // namespace prison
