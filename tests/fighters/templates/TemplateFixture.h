#pragma once

#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/FighterFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/serial/ObjectTree.h"

#include <glm/glm.hpp>
#include <string>

// The fighter fixture with the input system, for the shipped templates and the fighter test arena
// driven the way a player drives them.
class TemplateFixture : public FighterFixture {
public:
    using FighterFixture::Step;

protected:
    void SetUp() override {
        FighterFixture::SetUp();
        engine::Input::Reset();
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    }
    void TearDown() override {
        engine::Input::Reset();
        FighterFixture::TearDown();
    }

    // The fighter test arena: its main object, map, fighters, ragdolls and driver; the driver sets the
    // fighters up at the first frame.
    static void LoadArena() {
        auto text = engine::Assets::source()->ReadScene("FighterTestArena");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(engine::ObjectTree::BuildScene(nlohmann::json::parse(*text),
                                                   engine::Runtime::Get().activeScene(), "FighterTestArena"));
    }
    // The arena started the way a player meets it: the driver sets its characters up, they drop in,
    // land and settle. The user's fighter, null (with a failure) when that goes wrong.
    static Zor::Role* StartArena() {
        LoadArena();
        Step();
        Zor::Role* user = Character("Fighter");
        if (!user || !user->isInit) {
            ADD_FAILURE() << "the arena's driver did not set up its fighter";
            return nullptr;
        }
        if (!LandArenaCharacters([] { Step(); })) {
            ADD_FAILURE() << "a character is still dropping in";
            return nullptr;
        }
        Step(50);
        return user;
    }
    static Zor::Role* Character(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Zor::Role>() : nullptr;
    }
    static glm::vec3 RootPosition(const Zor::Role& role) { return role.apr->Root->transform()->position(); }
    // How far the root's up axis leans from the world's: 1 upright, 0 on its side.
    static float Uprightness(const Zor::Role& role) {
        return glm::dot(role.apr->Root->transform()->up(), glm::vec3(0, 1, 0));
    }
};
