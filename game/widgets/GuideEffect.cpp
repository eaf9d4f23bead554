/*
 * Makes a guide arrow under its own object and delays the arrow's particles by the marker's place
 * in the row, so that neighbouring markers light up in turn. This happens once, in Awake, so
 * changing index or _delay afterwards does not alter an arrow already made.
 */
#include "game/widgets/GuideEffect.h"

#include "game/home/HomeAssets.h"

#include "engine/core/Log.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <vector>

namespace Zor {

void GuideEffect::Fields(engine::FieldVisitor& visitor) {
    visitor("index", index);
    visitor("_delay", _delay);
}

void GuideEffect::Awake() {
    engine::GameObject* arrow = HomeAssets::Instantiate(kArrowPath);
    if (!arrow) {
        engine::Log::Error(std::string("GuideEffect on ") + gameObject()->name + ": no arrow made from " +
                           kArrowPath);
        return;
    }
    arrow->transform()->SetParent(transform(), false);
    std::vector<engine::ParticleSystem*> systems;
    arrow->GetComponentsInChildren(systems, true);
    // With the default step of 0.1 s, index 0 starts at once and index 3 waits 0.3 s.
    const float delay = _delay * static_cast<float>(index);
    for (engine::ParticleSystem* system : systems) {
        // The delay must be set before Play below, because it counts from the start of a run.
        system->startDelay = delay;
        // The arrow started playing as it was made; it starts again with its delay, from nothing.
        if (system->isPlaying()) {
            system->Clear();
            system->Play();
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GuideEffect)
