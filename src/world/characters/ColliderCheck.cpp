// The door that opens while a prisoner ("Player") stands in its trigger.
#include "world/characters/ColliderCheck.h"

#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace prison {

namespace {
// Drives a door's animator from a trigger: both handlers let only colliders tagged "Player"
// through, then compare isOpen so that the animator's bool is written on a change and not on each
// contact.
bool isPrisoner(engine::Collider* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    return g && g->tag() == "Player";
}
} // namespace

void ColliderCheck::ReadTemplateProperties(ColliderCheck& c, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    if (p.contains("exitDoor"))
        c.exitDoor =
            engine::Ref<engine::Animator>(ctx.FindComponent<engine::Animator>(p["exitDoor"].get<std::string>()));
}

void ColliderCheck::OnTriggerEnter(engine::Collider* other) {
    if (!isPrisoner(other) || isOpen) return;
    if (engine::Animator* door = exitDoor.get()) door->SetBool("isOpen", true);
    // Set even when no door is assigned, so the flag follows the trigger and not the animator.
    isOpen = true;
}

void ColliderCheck::OnTriggerExit(engine::Collider* other) {
    // Prisoners are not counted: with two inside, the first exit closes the door and the second
    // stops here.
    if (!isPrisoner(other) || !isOpen) return;
    if (engine::Animator* door = exitDoor.get()) door->SetBool("isOpen", false);
    isOpen = false;
}

} // namespace prison
