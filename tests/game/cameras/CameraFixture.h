#pragma once

#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"

#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zor {

// A main object whose user's slot holds a character with a camera rig: the rig's camera stands at
// the origin looking along +z on a 1280 x 720 screen.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Screen::Reset();
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        self = MakeRole("Self");
        main->selfBattlePlayer->curRole = self;
        engine::GameObject* rigObject = engine::GameObject::Create("MainCamera", self->transform());
        self->mainCamera = rigObject->AddComponent<MainCamera>();
        camera = engine::GameObject::Create("Camera", rigObject->transform())->AddComponent<engine::Camera>();
        self->rCamera = self->gameObject()->AddComponent<RoleCamera>();
        self->rCamera->Init(self);
        camera->SetEnabled(true);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Screen::Reset();
    }

    // A character with its root bone at the origin.
    static Role* MakeRole(const char* name) {
        auto* role = engine::GameObject::Create(name)->AddComponent<Role>();
        role->rCurPosRoot = engine::GameObject::Create("Root", role->transform())->transform();
        return role;
    }
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }

    Main* main = nullptr;
    Role* self = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace Zor
