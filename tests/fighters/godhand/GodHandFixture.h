#pragma once

#include "tests/fighters/FighterFixture.h"
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/role/GodHand.h"
#include "game/MapManager.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"

#include <vector>

// The shipped alpaca fighter standing on flat ground in a round arena whose centre lies 20 along +x,
// stepped the way the game flow steps a live character, one physics step a frame, with animation.
// Rescue hands are the shipped template, made through the character.
class GodHandFixture : public FighterFixture {
protected:
    static constexpr glm::vec3 kMapCenter{20, 0, 0};

    void SetUp() override {
        FighterFixture::SetUp();
        engine::Random::InitState(7);
        engine::Runtime::Get().AddSystem(&engine::AnimationSystem::Get());
        main = MakeMain();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(Framework::StaticDataLoader::StartupTableNames(),
                                                                Zor::Const::STATIC_DATA_PATH));
        engine::GameObject* map = engine::GameObject::Create("Map");
        Zor::MapManager* mapMng = map->AddComponent<Zor::MapManager>();
        engine::GameObject* center = engine::GameObject::Create("Center", map->transform());
        center->transform()->SetPosition(kMapCenter);
        mapMng->centerPoint = center->transform();
        mapMng->radius = 30;
        main->mapMng = mapMng;
        Ground(0);
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/VuroVir");
        ASSERT_TRUE(prefab);
        role = engine::Instantiate(*prefab, {0, 0.02f, 0}, glm::quat(1, 0, 0, 0))->GetComponent<Zor::Role>();
        ASSERT_NE(role, nullptr);
        role->Init(Zor::RoleType::MainPlayer, "VuroVir");
        role->gameObject()->AddComponent<Zor::RoleStepper>()->role = role;
        Run(1);
        standingRoot = RootPos();
    }

    static void Frame() { Step(); }
    static void Run(float seconds) {
        for (int i = 0; i < Frames(seconds); ++i) {
            Frame();
        }
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

    // The character's hand, made now; null (with a failure) when none came.
    Zor::GodHand* CallHand(Zor::GodHandType type) {
        role->StartGodHand(type);
        Zor::GodHand* hand = role->godHand.get();
        EXPECT_NE(hand, nullptr);
        return hand;
    }
    // Frames until the hand is in that state, at most the seconds; the frames it took.
    int RunUntil(const Zor::GodHand& hand, Zor::GodHand::State state, float seconds) {
        int frames = 0;
        while (hand.state != state && frames < Frames(seconds)) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Frames until no hand is left, at most the seconds; the frames it took.
    static int RunUntilHandsGone(float seconds) {
        int frames = 0;
        while (!Hands().empty() && frames < Frames(seconds)) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The rescue hands in the scene.
    static std::vector<Zor::GodHand*> Hands() {
        std::vector<Zor::GodHand*> hands;
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (Zor::GodHand* hand = object->GetComponent<Zor::GodHand>()) {
                hands.push_back(hand);
            }
        }
        return hands;
    }

    glm::vec3 RootPos() const { return role->rCurPosRoot->position(); }
    Zor::APRPartHolder& RootPart() const { return *role->apr->GetBodyPart(Zor::Const::RootIdx); }

    // The character is held by the hand's touch part, with its root's linear motion locked and every
    // bone touching only the ground.
    void ExpectHeldBy(const Zor::GodHand& hand) const {
        const engine::ConfigurableJoint& joint = *RootPart().joint;
        EXPECT_EQ(joint.connectedBody(), hand.touchObj->GetComponent<engine::Rigidbody>());
        for (auto motion : {joint.xMotion, joint.yMotion, joint.zMotion}) {
            EXPECT_EQ(motion, engine::ConfigurableJointMotion::Locked);
        }
        ExpectBoneLayers(engine::LayerMask::NameToLayer(Zor::Const::OnlyGroundMask));
    }
    // The character's root joint holds on to the world again with its own motion, and every bone is
    // back on its own layer.
    void ExpectFree() const {
        const Zor::APRPartHolder& root = RootPart();
        EXPECT_EQ(root.joint->connectedBody(), nullptr);
        EXPECT_EQ(root.joint->xMotion, root.defaultConfig.xMotion);
        EXPECT_EQ(root.joint->yMotion, root.defaultConfig.yMotion);
        EXPECT_EQ(root.joint->zMotion, root.defaultConfig.zMotion);
        EXPECT_NE(root.joint->xMotion, engine::ConfigurableJointMotion::Locked) << "the template's own motion";
        ExpectBoneLayers(engine::LayerMask::NameToLayer(Zor::Const::RoleLayerMask));
    }
    void ExpectBoneLayers(int layer) const {
        for (int i = 0; i < role->apr->GetAPRPartCount(); ++i) {
            const Zor::APRPartHolder* part = role->apr->GetBodyPart(i);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->gameObject()->layer(), layer) << part->gameObject()->name;
        }
    }

    // A shipped prop (tree or rock) standing at the point.
    static engine::GameObject* Prop(const char* name, const glm::vec3& at) {
        auto prefab = engine::Assets::LoadPrefab(std::string("Assets/ABData/Prefabs/Props/") + name);
        EXPECT_TRUE(prefab) << name;
        return prefab ? engine::Instantiate(*prefab, at, glm::quat(1, 0, 0, 0)) : nullptr;
    }
    static bool SeeThrough(engine::GameObject* prop, const char* piece) {
        engine::Material* material = Child(prop, piece)->GetComponent<engine::MeshRenderer>()->material();
        return material->IsKeywordEnabled("_ALPHABLEND_ON") && !material->drawState().zWrite &&
               material->renderQueue() == 3000 && material->GetColor("_BaseColor").a == 0.5f;
    }
    static bool Opaque(engine::GameObject* prop, const char* piece) {
        const engine::Material::DrawState& state =
            Child(prop, piece)->GetComponent<engine::MeshRenderer>()->material()->drawState();
        return state.srcBlend == engine::Material::One && state.dstBlend == engine::Material::Zero && state.zWrite &&
               state.renderQueue < engine::Material::kTransparentQueue;
    }

    Zor::Main* main = nullptr;
    Zor::Role* role = nullptr;
    glm::vec3 standingRoot{0.0f};
};
