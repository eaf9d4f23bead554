#pragma once

#include "framework/countdowns/CountdownData.h"
#include "framework/util/MathUtil.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Zor {

class Role;

// The coloured arrows at the screen's edge of an arena battle: one for each of the nearest fighters
// the user's camera does not see, placed where the line from the user's own screen point towards the
// fighter leaves an inner frame, turned along that line and larger the nearer the fighter is. The set
// is chosen again every refresh period; a kept arrow glides to its new place within one period. It
// also hands every player slot of the round its colour, which the name labels use too.
class UIEnemyArrowHandler : public engine::Behaviour {
public:
    // The four sides of the inner frame.
    enum class ArrowDir { Left = 0, Up = 1, Right = 2, Bottom = 3 };

    // One arrow on screen, its points in viewport units of the user's camera.
    struct ShowingArrow {
        engine::Ref<engine::RectTransform> arrowRectTrans;
        glm::vec2 targetVPPoint{0};
        glm::vec2 originVPPoint{0};
        glm::vec2 curVPPoint{0};
    };

    // Orders characters by increasing distance to the user's character.
    struct ArrowRoleDistanceCompare {
        bool operator()(const engine::Ref<Role>& a, const engine::Ref<Role>& b) const;
    };

    static constexpr const char* kArrowPath = "Assets/ABData/Prefabs/UI/EnemyArrow";

    void Fields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;

    // Set up with the battle HUD's view: slot colours, the frame's sides and the repeating choice.
    void Init(engine::GameObject* uiRoot);
    // Moves, turns and sizes every arrow on screen.
    void SetArrowsPosition();
    // Ends the repeating choice.
    void OnClose();
    // The choice of the arrows on screen.
    void SetRolesArrow(const std::any& param);

    void InitRoleColor();
    void SetArrowColor(engine::GameObject* go, const Role* role) const;
    engine::GameObject* GenerArrow(const Role* role);
    // Where the line from self to target (viewport points) leaves the inner frame; (0, 0) for a
    // target inside the screen.
    glm::vec2 GetTargetArrowVP(const glm::vec3& selfVP, const glm::vec3& targetVP) const;
    // The glide point between the arrow's start and its target at the choice countdown's progress.
    glm::vec2 GetLerpArrowVP(const glm::vec2& cur, const glm::vec2& target) const;
    // The arrow's scale for a fighter at distance from the user's character.
    float ArrowScale(float distance) const;
    static float GetDistanceToSelf(const glm::vec3& point);

    // Settings, set on the template.
    int maxArrowCount = 4;
    std::vector<engine::Color> roleColorsList;
    float minArrowScale = 0.5f;
    float maxArrowScale = 2;
    float minRoleDistance = 10;
    float maxRoleDistance = 100;
    float arrowEdgeMinDisX = 0.05f;
    float arrowEdgeMaxDisX = 0.95f;
    float arrowEdgeMinDisY = 0.05f;
    float arrowEdgeMaxDisY = 0.95f;
    float arrowRefreshTime = 0.25f;

    engine::Ref<engine::GameObject> _uiRoot;
    // By the slot's index: slots come and go with the games, their indices name them within one.
    std::map<int32_t, engine::Color> playerColersDic;
    std::map<int32_t, ShowingArrow> showingArrowsDic;
    std::map<int32_t, ShowingArrow> curPickedRoles;
    std::vector<engine::Ref<Role>> curOutMainViewRoles;
    std::vector<ShowingArrow> tempArrowsPool;
    ArrowRoleDistanceCompare roleDistanceComper;
    std::map<ArrowDir, Framework::MathUtil::PlaneLine> screenLines;
    int setArrowCDIdx = -1;
    Framework::CountdownCallback RefreshArrowAction;

private:
    // The character the slot of that index controls now, or null.
    static Role* RoleOf(int32_t slotIdx);
    // The index of the character's slot, or -1 when no slot holds it.
    static int32_t SlotOf(const Role* role);
    // Hides the arrow and keeps it for reuse.
    void Pool(const ShowingArrow& arrow);
    // The crossing with one side of the frame; whether it lies on both segments.
    bool Cross(const glm::vec2& self, const glm::vec2& target, ArrowDir side, glm::vec2& point) const;
    // A pooled arrow, coloured and shown, or a new one; empty when none could be made.
    ShowingArrow TakeArrow(const Role* role);
};

} // namespace Zor
