/*
 * Checks which of two enabled listeners is the active one as they are switched off and on. After
 * one frame the first created is active; from then on no frame runs between the steps, so each
 * switch has to take effect at once.
 */
#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The scene is shared by the process, so it is emptied on both sides of a test.
class AudioListenerTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// A character's listener is switched on only for the user's fighter; the one heard must follow.
TEST_F(AudioListenerTest, SwitchingAListenerOffHandsHearingToTheNextOne) {
    AudioListener* first = GameObject::Create("First")->AddComponent<AudioListener>();
    AudioListener* second = GameObject::Create("Second")->AddComponent<AudioListener>();
    Runtime::Get().Frame(1.0f / 60);
    ASSERT_EQ(AudioListener::active(), first);

    first->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), second);
    second->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(AudioListener::active(), first);
}

} // namespace
