#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Zor {

class WallBoomChild;
struct WallBoomData;

// A breakable wall: its direct children with a WallBoomChild are its pre-cut pieces, kinematic until
// the wall bursts or a slice cuts some of them off. It counts the blows it takes.
class WallBoom : public engine::Behaviour {
public:
    // Where the free part of a sliced wall comes from: an empty object with a WallBoom.
    static constexpr const char* kSliceParentPath = "Assets/ABData/Prefabs/Env/WallBoomParent";

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // Collects the pieces and readies each one: convex collider, renderer, kinematic body.
    void Init();
    void AddHitCount() { curHitTime += 1; }
    // Enough blows to burst.
    bool CanBoom() const { return curHitTime >= maxHitTime; }
    // Exactly the blow that slices; later ones never slice again.
    bool CanSlice() const { return curHitTime == maxHitTime; }
    // Frees every piece under gravity and removes the wall a while later.
    void StartBoom();
    // Cuts off, as one free body, every piece at least as far from the pivot as the piece hit.
    void StartSlice(WallBoomChild* child, const WallBoomData& data);

    // Upward share added to the blow direction of a burst impulse.
    float upForceOffset = 1;
    // The wall's pieces, collected at creation.
    std::vector<engine::Ref<WallBoomChild>> childsList;
    // Blows the wall takes before it bursts or is sliced.
    int maxHitTime = 1;
    // Blows taken so far.
    int curHitTime = 0;
    // Seconds from the burst until the pieces' colliders are switched off.
    float waitStartDownTime = 2;
    // Further seconds until the wall's object is destroyed.
    float waitDestroyTime = 1.5f;
    // The intact model shown until the wall bursts or is sliced; optional.
    engine::Ref<engine::GameObject> notBoomObj;

private:
    // Lets the burst pieces fall through the floor, then destroys the wall with what is left under it.
    engine::Task RemoveWall();
    // Makes the object that carries the cut-off part, placed where the piece hit is.
    WallBoom* MakeSliceParent(const WallBoomChild& hit) const;
    void ShowPieces() const;
    void SetNotBoomObjActive(bool active) const;
};

} // namespace Zor
