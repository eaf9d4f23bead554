#pragma once

#include "tests/game/content/ArenaContentFixture.h"

#include "framework/audio/AudioMgr.h"
#include "framework/resources/ResourceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderSystem.h"

#include <string>
#include <vector>

namespace Zor {

// The shipped content with the game's loader and sound-effect player and no main object: widgets are
// put on objects of the test's own or found in a shipped scene, and the sounds they start are read
// back from the sound-effect player.
class WidgetFixture : public ArenaContentFixture {
protected:
    void SetUp() override {
        ArenaContentFixture::SetUp();
        Framework::AudioMgr::Reset();
        engine::GameObject* loader = engine::GameObject::Create("Loader");
        engine::DontDestroyOnLoad(loader);
        loader->AddComponent<Framework::ResourceManager>()->Init();
        // Particles age in the late frame, as in a real run.
        engine::Runtime::Get().AddSystem(&engine::RenderSystem::Get());
    }
    void TearDown() override {
        Framework::AudioMgr::Reset();
        ArenaContentFixture::TearDown();
    }

    // The sound effects playing now.
    static std::vector<engine::AudioSource*> Playing() {
        std::vector<engine::AudioSource*> playing;
        for (const auto& [id, source] : Framework::AudioMgr::_audioDic) {
            if (source && source->isPlaying()) {
                playing.push_back(source.get());
            }
        }
        return playing;
    }
    // The name of the one sound effect playing now (its file name without the extension); empty when
    // none or several play.
    static std::string OnlySound() {
        const std::vector<engine::AudioSource*> playing = Playing();
        return playing.size() == 1 && playing[0]->clip() ? playing[0]->clip()->name : std::string();
    }
    // How a sound effect plays: its loudness and its fall-off from minDistance to maxDistance, linear,
    // with that blend of flat (0) and positional (1); once, never looping.
    static void ExpectPlaysOnce(const engine::AudioSource& source, float volume, float minDistance,
                                float maxDistance, float spatialBlend) {
        EXPECT_FLOAT_EQ(source.volume, volume);
        EXPECT_FLOAT_EQ(source.minDistance, minDistance);
        EXPECT_FLOAT_EQ(source.maxDistance, maxDistance);
        EXPECT_FLOAT_EQ(source.spatialBlend, spatialBlend);
        EXPECT_EQ(source.rolloffMode, engine::AudioRolloffMode::Linear);
        EXPECT_FALSE(source.loop);
    }
};

} // namespace Zor
