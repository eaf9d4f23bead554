#pragma once

#include "fighters/role/Role.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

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

// Loads the shipped fighter test arena and steps until its driver has set it up and every character
// has landed; false when one is still dropping in.
template <class StepFn> bool LoadLandedArena(StepFn&& step) {
    engine::SceneManager::LoadScene("FighterTestArena");
    // The scene replaces the empty one at the end of the first frame; its driver starts in the next.
    step();
    step();
    return LandArenaCharacters(step);
}

// Fingers reach the arena as on the portrait phone screen: touches are read by the input system.
inline void PlayArenaByTouch() {
    engine::Input::Reset();
    engine::Screen::SetSize(720, 1280);
    engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
}
