/*
 * Chooses which fighters outside the user's view get an arrow, and moves those arrows along the
 * frame. Two rhythms share showingArrowsDic: SetRolesArrow runs on a countdown and writes each
 * arrow's start and target, while SetArrowsPosition draws a point between them from that same
 * countdown's progress. Arrows are keyed by slot index and pass between the shown map, a temporary
 * map of kept ones and a pool for reuse. Init has to come first, as it fills the colours and frame
 * sides; with no colours the choice returns at once.
 */
#include "screens/battle/UIEnemyArrowHandler.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Zor {

namespace {

Main* TheMain() {
    return Main::Instance.get();
}

CameraMng* Cameras() {
    Main* main = TheMain();
    return main ? main->cameraMng : nullptr;
}

// Gives (0, 0, 0) without a camera manager, which would read as a real screen corner, so both
// callers check for the manager first.
glm::vec3 ViewportOf(const Role& role) {
    const CameraMng* cameras = Cameras();
    return cameras ? cameras->GetViewportInMainView(role.RootPosition()) : glm::vec3(0);
}

} // namespace

// Dereferences both references, so the list must hold no null when it is sorted. The slot filter
// in SetRolesArrow ensures this, because SlotOf gives -1 for null.
bool UIEnemyArrowHandler::ArrowRoleDistanceCompare::operator()(const engine::Ref<Role>& a,
                                                               const engine::Ref<Role>& b) const {
    return GetDistanceToSelf(a->RootPosition()) < GetDistanceToSelf(b->RootPosition());
}

void UIEnemyArrowHandler::Fields(engine::FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("maxArrowCount", maxArrowCount);
    visitor("roleColorsList", roleColorsList);
    visitor("minArrowScale", minArrowScale);
    visitor("maxArrowScale", maxArrowScale);
    visitor("minRoleDistance", minRoleDistance);
    visitor("maxRoleDistance", maxRoleDistance);
    visitor("arrowEdgeMinDisX", arrowEdgeMinDisX);
    visitor("arrowEdgeMaxDisX", arrowEdgeMaxDisX);
    visitor("arrowEdgeMinDisY", arrowEdgeMinDisY);
    visitor("arrowEdgeMaxDisY", arrowEdgeMaxDisY);
    visitor("arrowRefreshTime", arrowRefreshTime);
}

void UIEnemyArrowHandler::OnDestroy() {
    // A view destroyed by a scene load is never closed: its choice must not keep running.
    OnClose();
}

void UIEnemyArrowHandler::Init(engine::GameObject* uiRoot) {
    RefreshArrowAction = Framework::Bind<&UIEnemyArrowHandler::SetRolesArrow>(this);
    _uiRoot = uiRoot;
    InitRoleColor();
    const glm::vec2 lowLeft(arrowEdgeMinDisX, arrowEdgeMinDisY);
    const glm::vec2 topLeft(arrowEdgeMinDisX, arrowEdgeMaxDisY);
    const glm::vec2 topRight(arrowEdgeMaxDisX, arrowEdgeMaxDisY);
    const glm::vec2 lowRight(arrowEdgeMaxDisX, arrowEdgeMinDisY);
    // The corners are walked round the frame, so neighbouring sides share an end point and leave
    // no gap. With the default settings the left side runs from (0.05, 0.05) to (0.05, 0.95).
    screenLines[ArrowDir::Left] = {lowLeft, topLeft};
    screenLines[ArrowDir::Up] = {topLeft, topRight};
    screenLines[ArrowDir::Right] = {topRight, lowRight};
    screenLines[ArrowDir::Bottom] = {lowRight, lowLeft};
    // Removing the previous countdown before registering keeps a repeated Init from leaving two
    // choices running.
    OnClose();
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        setArrowCDIdx = countdowns->Regist(arrowRefreshTime, RefreshArrowAction, {}, 1, {}, true);
    }
}

void UIEnemyArrowHandler::OnClose() {
    Main::RemoveCountdown(setArrowCDIdx);
}

// Colours are dealt in the iteration order of playersDic, not by slot index, and an empty slot
// still uses one up. With three colours and five slots the first three entries get one, and the
// other two get no entry in the map.
void UIEnemyArrowHandler::InitRoleColor() {
    playerColersDic.clear();
    Main* main = TheMain();
    if (!main) {
        return;
    }
    size_t i = 0;
    for (const auto& [idx, slot] : main->playersDic) {
        if (i >= roleColorsList.size()) {
            break;
        }
        playerColersDic[idx] = roleColorsList[i];
        if (slot) {
            slot->playerColor = roleColorsList[i];
        }
        ++i;
    }
}

// Looks the character up afresh on each call, so an arrow kept by slot follows whichever character
// the slot controls now.
Role* UIEnemyArrowHandler::RoleOf(int32_t slotIdx) {
    Main* main = TheMain();
    if (!main) {
        return nullptr;
    }
    const auto found = main->playersDic.find(slotIdx);
    return found != main->playersDic.end() && found->second ? found->second->curRole.get() : nullptr;
}

int32_t UIEnemyArrowHandler::SlotOf(const Role* role) {
    const Player* slot = role ? role->GetPlayer() : nullptr;
    return slot ? slot->playerIdx : -1;
}

float UIEnemyArrowHandler::GetDistanceToSelf(const glm::vec3& point) {
    const Role* self = CameraMng::SelfRole();
    return self ? glm::distance(point, self->RootPosition()) : 0.0f;
}

void UIEnemyArrowHandler::SetRolesArrow(const std::any&) {
    const CameraMng* cameras = Cameras();
    const Role* self = CameraMng::SelfRole();
    if (playerColersDic.empty() || !cameras || !self) {
        return;
    }
    cameras->GetOutMainViewRoles(curOutMainViewRoles);
    // Only fighters a slot holds can carry an arrow: the arrows are kept by slot.
    std::erase_if(curOutMainViewRoles, [](const engine::Ref<Role>& role) { return SlotOf(role.get()) < 0; });
    // Nearest first, since both loops below take fighters from the front; the stable sort leaves
    // equally distant fighters in their incoming order.
    std::stable_sort(curOutMainViewRoles.begin(), curOutMainViewRoles.end(), roleDistanceComper);

    curPickedRoles.clear();
    // A negative maxArrowCount is raised to 0 before the cast, which would otherwise turn it into
    // a huge unsigned number.
    const size_t nearest =
        std::min(curOutMainViewRoles.size(), static_cast<size_t>(std::max(maxArrowCount, 0)));
    // Fighters among the nearest that already have an arrow keep it. Say the limit is 4, the
    // sorted slots are 7, 2, 5, 9, 3, and arrows show for 2 and 3: slot 2 keeps its arrow, slot 3
    // is fifth and loses it, and 7, 5 and 9 are given arrows below.
    for (size_t i = 0; i < nearest; ++i) {
        const int32_t slot = SlotOf(curOutMainViewRoles[i].get());
        const auto showing = showingArrowsDic.find(slot);
        if (showing != showingArrowsDic.end()) {
            curPickedRoles[slot] = showing->second;
            showingArrowsDic.erase(showing);
            // Emptying the reference marks the fighter as served, so the loop for new arrows can't
            // give it a second one.
            curOutMainViewRoles[i].reset();
        }
    }
    std::erase_if(curOutMainViewRoles, [](const engine::Ref<Role>& role) { return !role; });
    // What is left belongs to fighters back in view or no longer among the nearest. Pooling these
    // first lets the loop below reuse their objects at once.
    for (const auto& [slot, arrow] : showingArrowsDic) {
        Pool(arrow);
    }
    showingArrowsDic.clear();

    const glm::vec3 selfVP = ViewportOf(*self);
    size_t next = 0;
    // Kept arrows wait in curPickedRoles until the end, so both maps count towards the limit.
    while (static_cast<int>(curPickedRoles.size() + showingArrowsDic.size()) < maxArrowCount &&
           next < curOutMainViewRoles.size()) {
        const Role* role = curOutMainViewRoles[next++].get();
        ShowingArrow arrow = TakeArrow(role);
        // If one arrow can't be made, the rest are not tried until the next refresh.
        if (!arrow.arrowRectTrans) {
            break;
        }
        const glm::vec2 place = GetTargetArrowVP(selfVP, ViewportOf(*role));
        // With all three points equal, a new arrow appears in its place instead of gliding in from
        // where its pooled object was last used.
        arrow.targetVPPoint = arrow.originVPPoint = arrow.curVPPoint = place;
        showingArrowsDic[SlotOf(role)] = arrow;
    }
    curOutMainViewRoles.clear();

    for (auto& [slot, arrow] : curPickedRoles) {
        const Role* role = RoleOf(slot);
        if (!role) {
            // Its slot lost its character since the last choice: nothing left to point at.
            Pool(arrow);
            continue;
        }
        arrow.targetVPPoint = GetTargetArrowVP(selfVP, ViewportOf(*role));
        // The glide restarts from the point last drawn, so a change of target causes no jump.
        arrow.originVPPoint = arrow.curVPPoint;
        showingArrowsDic[slot] = arrow;
    }
    curPickedRoles.clear();
}

void UIEnemyArrowHandler::Pool(const ShowingArrow& arrow) {
    if (engine::RectTransform* rect = arrow.arrowRectTrans.get()) {
        rect->gameObject()->SetActive(false);
        tempArrowsPool.push_back(arrow);
    }
}

// Entries whose rect no longer exists are dropped until a live one turns up. The points in a
// reused entry are stale, so the caller must set them.
UIEnemyArrowHandler::ShowingArrow UIEnemyArrowHandler::TakeArrow(const Role* role) {
    while (!tempArrowsPool.empty()) {
        ShowingArrow arrow = tempArrowsPool.front();
        tempArrowsPool.erase(tempArrowsPool.begin());
        if (engine::RectTransform* rect = arrow.arrowRectTrans.get()) {
            SetArrowColor(rect->gameObject(), role);
            rect->gameObject()->SetActive(true);
            return arrow;
        }
    }
    ShowingArrow arrow;
    if (engine::GameObject* go = GenerArrow(role)) {
        arrow.arrowRectTrans = go->GetComponent<engine::RectTransform>();
    }
    return arrow;
}

engine::GameObject* UIEnemyArrowHandler::GenerArrow(const Role* role) {
    Main* main = TheMain();
    engine::GameObject* go = main && main->resMng ? main->resMng->InstantiatePrefab(kArrowPath) : nullptr;
    if (!go || !go->GetComponent<engine::RectTransform>()) {
        engine::Log::Error(std::string("UIEnemyArrowHandler: no arrow from the template ") + kArrowPath);
        // An instance without a RectTransform can't serve as an arrow, so it is destroyed rather
        // than left in the scene.
        if (go) {
            engine::Destroy(go);
        }
        return nullptr;
    }
    go->transform()->SetParent(transform(), false);
    SetArrowColor(go, role);
    return go;
}

void UIEnemyArrowHandler::SetArrowColor(engine::GameObject* go, const Role* role) const {
    engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
    const auto colour = playerColersDic.find(SlotOf(role));
    if (image && colour != playerColersDic.end()) {
        image->color = colour->second;
    }
}

bool UIEnemyArrowHandler::Cross(const glm::vec2& self, const glm::vec2& target, ArrowDir side,
                                glm::vec2& point) const {
    const auto line = screenLines.find(side);
    if (line == screenLines.end()) {
        return false;
    }
    return Framework::MathUtil::GetPlaneCrossPoint({self, target}, line->second, point);
}

// Beyond a corner the line may leave through either of two sides, so the vertical side is tried
// first and the horizontal one if that misses. From (0.5, 0.5) to (1.5, -0.1) it crosses the right
// side at (0.95, 0.23). Towards (1.1, -0.7) it would meet x = 0.95 at y = -0.4, off that side, so
// the bottom gives (0.725, 0.05).
glm::vec2 UIEnemyArrowHandler::GetTargetArrowVP(const glm::vec3& selfVP, const glm::vec3& targetVP) const {
    const glm::vec2 self(selfVP);
    const glm::vec2 target(targetVP);
    glm::vec2 point(0);
    if (target.x <= 0 || target.x >= 1) {
        const ArrowDir side = target.x <= 0 ? ArrowDir::Left : ArrowDir::Right;
        if (target.y <= 0) {
            if (!Cross(self, target, side, point)) {
                Cross(self, target, ArrowDir::Bottom, point);
            }
        } else if (target.y >= 1) {
            if (!Cross(self, target, side, point)) {
                Cross(self, target, ArrowDir::Up, point);
            }
        } else {
            Cross(self, target, side, point);
        }
    } else if (target.y <= 0) {
        Cross(self, target, ArrowDir::Bottom, point);
    } else if (target.y >= 1) {
        Cross(self, target, ArrowDir::Up, point);
    }
    return point;
}

// The caller passes the glide's fixed start as cur, not the moving point, which makes the motion
// linear. With 0.1 s left of 0.25 s the progress is 0.6, so x going from 0.2 to 0.7 stands at 0.5.
// Without a running countdown the arrow goes straight to its target.
glm::vec2 UIEnemyArrowHandler::GetLerpArrowVP(const glm::vec2& cur, const glm::vec2& target) const {
    const Framework::CountdownHelper* countdowns = Main::Countdowns();
    const auto data = countdowns ? countdowns->GetData(setArrowCDIdx) : nullptr;
    if (cur == target || !data || data->totalTimer <= 0) {
        return target;
    }
    const float progress = std::clamp(1 - data->resumeTimer / data->totalTimer, 0.0f, 1.0f);
    return cur + (target - cur) * progress;
}

float UIEnemyArrowHandler::ArrowScale(float distance) const {
    // An empty or reversed range would divide by zero or give clamp crossed bounds.
    if (maxRoleDistance <= minRoleDistance) {
        return maxArrowScale;
    }
    // Linear between the limits: with the defaults, distance 55 is halfway from 10 to 100 and
    // gives 2 - 1.5 * 0.5 = 1.25.
    const float d = std::clamp(distance, minRoleDistance, maxRoleDistance);
    return maxArrowScale +
           (minArrowScale - maxArrowScale) * (d - minRoleDistance) / (maxRoleDistance - minRoleDistance);
}

void UIEnemyArrowHandler::SetArrowsPosition() {
    const CameraMng* cameras = Cameras();
    const Role* self = CameraMng::SelfRole();
    if (!cameras || !self) {
        return;
    }
    const glm::vec2 selfVP(ViewportOf(*self));
    for (auto& [slot, arrow] : showingArrowsDic) {
        engine::RectTransform* rect = arrow.arrowRectTrans.get();
        const Role* role = RoleOf(slot);
        if (!rect || !role) {
            continue;
        }
        // The stored point is also what the next SetRolesArrow takes as the start of its glide.
        arrow.curVPPoint = GetLerpArrowVP(arrow.originVPPoint, arrow.targetVPPoint);
        const glm::vec2 toSelf = Framework::MathUtil::Normalize(selfVP - arrow.curVPPoint);
        // The angle is measured from straight up, and the clamp keeps a rounding error just past 1
        // from making acos return NaN. acos can't tell left from right, so the arrow's screen half
        // picks the sign. At (0.95, 0.5) with the user at (0.5, 0.5), toSelf is (-1, 0) and the
        // turn is +90 degrees, which points the arrow's own up axis at the user.
        const float angle = std::acos(std::clamp(toSelf.y, -1.0f, 1.0f));
        const float turn = arrow.curVPPoint.x < 0.5f ? -angle : angle;
        rect->transform()->SetLocalRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)));
        rect->SetAnchoredPosition(cameras->ViewportToAnchorScreenPoint(arrow.curVPPoint));
        const float scale = ArrowScale(glm::distance(role->RootPosition(), self->RootPosition()));
        rect->transform()->SetLocalScale(glm::vec3(scale, scale, 1));
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::UIEnemyArrowHandler)
