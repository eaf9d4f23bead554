#pragma once

#include "framework/screens/IUIHandler.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Zor {

// Screen 1015, the small panel that shows the equipped weapon's level toward its super skill and
// offers the skill for a rewarded advertisement.
class UISuperSkillHandler final : public Framework::IUIHandler {
public:
    UISuperSkillHandler();
    ~UISuperSkillHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;

    // The registered handler, open or not; null before start-up registered it.
    static UISuperSkillHandler* Get();

    // Redraws when the panel is open and shows this weapon.
    void OnRefresh(const std::string& weaponId);
    // Closes the panel when it shows this weapon.
    void Close(const std::string& weaponId);
};

} // namespace Zor
