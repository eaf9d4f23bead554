#pragma once

#include "tests/fighters/FighterFixture.h"

#include "fighters/ragdoll/APRAnimPlayer.h"
#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/anim/PhysicsAnim.h"
#include "framework/countdowns/CountdownHelper.h"

#include "engine/physics/ConfigurableJoint.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

// A fighter on the test ragdoll high above any ground, with a main object for the frame countdowns.
// The character's own steps are left to the test, so a joint keeps what the animation gave it.
class AnimFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables({"SDRole", "SDConstant"});
        main = MakeMain();
        role = SpawnFighter({0, 50, 0});
        ASSERT_NE(role, nullptr);
        apr = role->apr.get();
    }

    // A bone setting that turns the bone to (x, y, z, 1).
    static Zor::PhyAnimAPRPartCfg Turn(int bone, const glm::vec3& rotation) {
        Zor::PhyAnimAPRPartCfg cfg;
        cfg.posIndex = bone;
        cfg.notUseRotation = true;
        cfg.rotation = rotation;
        return cfg;
    }
    // A bone setting that gives the bone's joint a drive mode and springs and nothing else.
    static Zor::PhyAnimAPRPartCfg Drive(int bone, engine::RotationDriveMode mode, float slerpSpring,
                                        float xSpring = 0, float yzSpring = 0) {
        Zor::PhyAnimAPRPartCfg cfg;
        cfg.posIndex = bone;
        cfg.notUseDrive = true;
        cfg.rotationDriveMode = mode;
        cfg.slerpSpring = slerpSpring;
        cfg.angularXSpring = xSpring;
        cfg.angularYZSpring = yzSpring;
        return cfg;
    }
    static Zor::PhysicsAnimFrameCfg Frame(float seconds, std::vector<Zor::PhyAnimAPRPartCfg> cfgs) {
        Zor::PhysicsAnimFrameCfg frame;
        frame.frameTime = seconds;
        frame.aprPartCfgs = std::move(cfgs);
        return frame;
    }
    static Zor::PhysicsAnim Anim(std::vector<Zor::PhysicsAnimFrameCfg> frames, bool loop = false) {
        Zor::PhysicsAnim anim;
        anim.loop = loop;
        anim.frameConfigs = std::move(frames);
        return anim;
    }

    engine::ConfigurableJoint& Joint(int bone) const { return *apr->GetBodyPart(bone)->joint; }
    glm::quat Target(int bone) const { return Joint(bone).targetRotation; }
    glm::quat DefaultTarget(int bone) const { return apr->GetBodyPart(bone)->defaultConfig.targetRotation; }
    Zor::APRAnimPlayer& Player(Zor::APRAnimType type) const { return *apr->animPlayers.at(type); }

    // Every bone but the root has its snapshot's target and drives back.
    void ExpectAllRestored(const std::string& when) const {
        for (int bone = 1; bone < apr->GetAPRPartCount(); ++bone) {
            const engine::ConfigurableJoint& joint = Joint(bone);
            const Zor::DefaultJointsConfig& snapshot = apr->GetBodyPart(bone)->defaultConfig;
            const std::string what = when + ", bone " + std::to_string(bone);
            EXPECT_EQ(joint.targetRotation, snapshot.targetRotation) << what;
            EXPECT_EQ(joint.slerpDrive.positionSpring, snapshot.slerpDriveSpring.positionSpring) << what;
            EXPECT_EQ(joint.angularXDrive.positionSpring, snapshot.angularXDriveSpring.positionSpring)
                << what;
            EXPECT_EQ(joint.angularYZDrive.positionSpring, snapshot.angularYZDriveSpring.positionSpring)
                << what;
            EXPECT_EQ(joint.rotationDriveMode, snapshot.rotationDriveMode) << what;
        }
    }

    Zor::Main* main = nullptr;
    Zor::Role* role = nullptr;
    Zor::APRController* apr = nullptr;
};
