/*
 * Lets one touch on the characters' layer raise the home coin multiplier, then hides the gate and
 * plays its effect and sound. Awake must resolve the layer number before a touch can match. The
 * passed flag is set on the first accepted touch, so further colliders of the same character do
 * not multiply again.
 */
#include "game/homecoins/EatCoinMultiObj.h"

#include "game/Const.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/spawning/GameResMng.h"
#include "game/widgets/SoundPlayer.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void EatCoinMultiObj::Fields(engine::FieldVisitor& visitor) {
    visitor("multi", multi);
    visitor("yOffset", yOffset);
    visitor("hasMulti", hasMulti);
    visitor("soundPlayer", soundPlayer);
}

void EatCoinMultiObj::Awake() {
    wallLayer = engine::LayerMask::NameToLayer(Const::RoleLayerMask);
}

void EatCoinMultiObj::OnTriggerEnter(engine::Collider* other) {
    if (hasMulti || !other || other->gameObject()->layer() != wallLayer) {
        return;
    }
    if (GameResMng* spawning = Main::Instance ? Main::Instance->gameResMng.get() : nullptr) {
        spawning->HomeEatCoinMulti(multi);
    }
    // The gate is spent even when there is no spawner to take the factor.
    hasMulti = true;
    gameObject()->SetActive(false);
    PlayEffect();
    if (const SoundPlayer* sound = soundPlayer.get()) {
        sound->PlaySound();
    }
}

void EatCoinMultiObj::PlayEffect() const {
    glm::vec3 position = transform()->position();
    // The effect is placed from the first child, falling back to the gate's own position. With
    // yOffset 30, a child at height 100 puts the effect at 70.
    if (const engine::Transform* first = transform()->GetChild(0)) {
        position = first->position();
    } else {
        engine::Log::Error("EatCoinMultiObj on " + gameObject()->name +
                           " has no child to place its effect at; it shows at the gate");
    }
    position.y -= yOffset;
    PoolMgrCollection* pools = Main::Instance ? Main::Instance->poolMgrCollection : nullptr;
    if (pools) {
        pools->GenerateEft(kEffectPath, position, true, kEffectTime);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::EatCoinMultiObj)
