#pragma once

#include "tests/fighters/FighterFixture.h"

#include "data/static/StaticDataLoader.h"
#include "fighters/role/Role.h"
#include "game/GameConfig.h"
#include "game/Main.h"

#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Instantiate.h"

#include <string>

// Shipped templates set up as fighters in an arena battle, with the run's tables and the main object's
// resource loader, so a set-up makes the super-skill bar from shipped content. Steps are driven by the
// test.
class VisualsFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        arena.type = Zor::GameType::NormalFight;
        main->curGameConfig = &arena;
    }
    void TearDown() override {
        main->curGameConfig = nullptr;
        FighterFixture::TearDown();
    }

    // The shipped template of that name set up as a fighter at the position; null, with a failure,
    // when it cannot be made.
    static Zor::Role* SpawnTemplate(const glm::vec3& position, const std::string& name = "VuroVir") {
        return SpawnShipped(name, Zor::RoleType::MainPlayer, position);
    }

    Zor::Main* main = nullptr;
    Zor::GameConfig arena;
};
