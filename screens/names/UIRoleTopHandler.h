#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zor {

class RoleTopHolder;

// The role tops of an arena battle: one floating diamond counter per player slot, each a world
// object that pops up over the head of the user's character when the user's diamonds change.
class UIRoleTopHandler : public Framework::IUIHandler {
public:
    static constexpr const char* kTopTemplatePath = "Assets/ABData/Prefabs/UI/RoleTopTemplate";

    UIRoleTopHandler();
    ~UIRoleTopHandler() override;

    void OnCreate(engine::GameObject* view) override;
    void OnUpdate(float dt) override;
    void OnClose() override;

    // The counter of each slot that had a character when the screen was made.
    std::vector<std::unique_ptr<RoleTopHolder>> roleTopsDic;
    // The hidden counter every slot's counter is cloned from.
    engine::Ref<engine::GameObject> topTemplate;
};

} // namespace Zor
