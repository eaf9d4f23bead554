#pragma once

#include "data/archives/EHomePlace.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <string>

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
} // namespace engine

namespace Zor {

class QuadGroup;

// A furniture spot of the home island: an outline inviting the player to buy its item, or the item.
class HomeTrigger : public engine::Behaviour {
public:
    // Seconds a spot stays inert after the scene starts, so the landing is over before any pop-up.
    static constexpr float kInitDelay = 4;
    // The outline keeps this share of the zone, so its dashes stay inside the zone's edges.
    static constexpr float kOutlineShare = 0.9f;
    // A bought item starts this high above its spot and falls onto it in kDropTime seconds.
    static constexpr float kDropHeight = 30;
    static constexpr float kDropTime = 0.5f;
    // Seconds the user's character takes to step aside onto roleStandPos.
    static constexpr float kStandMoveTime = 0.2f;
    static constexpr const char* kQuadGroupPath = "Assets/ABData/Prefabs/Home/QuadGroup";
    static constexpr const char* kItemFolder = "Assets/ABData/Prefabs/Home/";
    static constexpr const char* kLandSmokePath = "Assets/ABData/Effects/texiao/Vemt/JiangBeiyanwu";
    static constexpr float kLandSmokeTime = 2;
    static constexpr const char* kPlayerTag = "Player";

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Takes a stored item: places it with the configured physics and closes the zone.
    void InitItem(const std::string& itemId);
    // The item's template made a child of the spot at its origin; null for an id the home table lacks.
    engine::GameObject* GenerateItem(const std::string& itemId);
    // Closes the zone for good: no collider, no pop-up, no outline.
    void DisableTrigger();
    // Places a newly bought item, dropping it from above.
    void RefreshItem(const std::string& itemId);
    // Puts the placed item back where it was first created.
    void Reset();
    // The spot's part of the diamond collection.
    void PlayDiamond();

    // The spot the user's character stands in, or null.
    static HomeTrigger* curTrigger();
    // The collider is the user character's, the one every home zone reacts to.
    static bool IsPlayer(const engine::Collider* other);

    bool inited() const { return _inited; }
    engine::GameObject* item() const { return _item.get(); }
    const std::string& itemId() const { return _itemId; }
    QuadGroup* quadGroup() const { return _quadGroup.get(); }

    EHomePlace homePos = EHomePlace::LivingRoomZhuozi;
    // The home-table id of the item the spot sells.
    std::string defaultId;
    // Where the character is placed when the item arrives.
    engine::Ref<engine::GameObject> roleStandPos;

private:
    engine::Task InitRoutine();
    void MakeOutline();
    // Makes the item again from _itemId, replacing any placed one, with the configured physics.
    void RebuildItem();
    void AddToHomeList();
    void StepRoleAside() const;
    // Leaves the zone for the collider, when it is the user's character standing here.
    void HandleExit(engine::Collider* other);
    static bool HomeItemCanMove();

    // The placed item, or null.
    engine::Ref<engine::GameObject> _item;
    // The spot's zone, taken at set-up.
    engine::Ref<engine::BoxCollider> _boxCollider;
    // The outline of an empty spot, or null.
    engine::Ref<QuadGroup> _quadGroup;
    // The id of the placed item.
    std::string _itemId;
    // Set-up is done; the zone reacts only then.
    bool _inited = false;

    // A reference, so a spot unloaded with its scene reads null rather than dangling.
    static inline engine::Ref<HomeTrigger> _curTrigger;
};

} // namespace Zor
