#pragma once

#include "fighters/role/Role.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

// The fighter test arena starts a game at once: every character drops in from above. Steps until
// every character of the scene has landed (at most maxSteps); false when one is still dropping in.
template <class StepFn> bool LandArenaCharacters(StepFn&& step, int maxSteps = 600) {
    auto anyLeafing = [] {
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (const Zor::Role* role = object->GetComponent<Zor::Role>(); role && role->isLeafing) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < maxSteps && anyLeafing(); ++i) {
        step();
    }
    return !anyLeafing();
}
