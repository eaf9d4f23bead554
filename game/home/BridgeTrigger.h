#pragma once

#include "game/home/StandCount.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Zor {

// A bridge plot of the home island: its bridge grows one plank per purchase from the child
// "StartPoint" along that point's forward axis, and the stored length lays the planks again at every
// load. Standing on the plot opens the bridge screen while the bridge is unfinished.
class BridgeTrigger : public engine::Behaviour {
public:
    // A plank's template is this followed by 1 or 2 (alternating) or 3 (the last plank).
    static constexpr const char* kPlankFolder = "Assets/ABData/Prefabs/Home/qiao_";
    static constexpr const char* kHandPath = "Assets/ABData/Prefabs/Home/Hand";
    static constexpr const char* kStartPoint = "StartPoint";
    // The child of a new plank switched on as it is laid, and the one a plank without it has instead.
    static constexpr const char* kBuildEffect = "xiuqiao_tx";
    static constexpr const char* kFinishEffect = "xiuqiao_wc";
    static constexpr const char* kBuildBridgeStep = "buildBridge";
    // Units the hand hint hangs above the plot.
    static constexpr float kHandHeight = 7;
    // Battles a player must have fought before the hand hint shows: more than this many.
    static constexpr int kHandAfterBattles = 5;
    // Seconds of standing on the plot that open the bridge screen.
    static constexpr float kOpenDelay = 0.2f;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Lays plank number index (from 0) and makes it the newest; null past the last plank.
    engine::GameObject* BuildBridge(int index);
    // The bridge screen charged one plank and lengthened the stored bridge: the new plank is laid.
    void AddBridge();
    void HideHand();
    // The bridge screen saw the stored length reach maxBridge; the planks are all laid by then.
    void FinishBridge() {}

    // The gold one plank costs; a price the player never reaches when the constant is missing.
    static int PlankPrice();
    // The stored number of planks.
    int Length() const;
    bool Finished() const { return Length() >= maxBridge; }

    engine::GameObject* lastGo() const { return _lastGo.get(); }
    engine::GameObject* hand() const { return _hand.get(); }
    const StandCount& stand() const { return _stand; }

    // The key of the stored length.
    std::string bridgeId = "Bridge_1";
    // Planks of the finished bridge.
    int maxBridge = 0;
    // Units from one plank to the next.
    float Offset = 1.1f;

private:
    // The point the planks are laid from: the child "StartPoint", or the plot itself when it has none.
    engine::Transform* StartPoint();
    void CheckHand();

    engine::Ref<engine::Transform> _startPoint;
    // The newest plank, the only one whose box collider is on.
    engine::Ref<engine::GameObject> _lastGo;
    // The pointing hand over the plot, or null.
    engine::Ref<engine::GameObject> _hand;
    StandCount _stand;
};

} // namespace Zor
