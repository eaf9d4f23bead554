/*
 * Checks that SoundPlayer hands its own settings and its object's current position to AudioMgr,
 * and starts nothing when sound is off or no path is set.
 */
#include "WidgetFixture.h"

#include "game/widgets/SoundPlayer.h"

#include "../../engine/core/LogCapture.h"

#include "engine/scene/Transform.h"

namespace Zor {
namespace {

class SoundPlayerTest : public WidgetFixture {
protected:
    static SoundPlayer* Make(const std::string& audio) {
        auto* player = engine::GameObject::Create("Sound")->AddComponent<SoundPlayer>();
        // The settings all differ from one another, so a mix-up between them shows in the checks.
        player->audioPath = audio;
        player->volume = 0.4f;
        player->maxDistance = 60;
        player->spatialBlend = 0.7f;
        return player;
    }
};

TEST_F(SoundPlayerTest, PlaysOnceWhereItsObjectIsNowWithItsOwnLoudnessAndFallOff) {
    SoundPlayer* player = Make("sfx_pickup.ogg");
    // Moved after the component was added, so a position remembered from creation would fail.
    player->transform()->SetPosition({4, 0, -2});
    player->PlaySound();
    ASSERT_EQ(OnlySound(), "sfx_pickup");
    const engine::AudioSource* source = Playing().front();
    EXPECT_EQ(source->transform()->position(), glm::vec3(4, 0, -2));
    EXPECT_EQ(source->transform()->parent(), nullptr) << "the sound stays where it started";
    ExpectPlaysOnce(*source, 0.4f, 0, 60, 0.7f);
    // Half a second, enough for this clip to end; a looping source would still be playing.
    Frames(30);
    EXPECT_TRUE(Playing().empty()) << "it played once and ended with its clip";
}

TEST_F(SoundPlayerTest, PlaysNothingWhileSoundEffectsAreOffOrWhenItHasNoSound) {
    Framework::AudioMgr::SetCanPlayAudio(false);
    Make("sfx_pickup.ogg")->PlaySound();
    EXPECT_TRUE(Framework::AudioMgr::_audioDic.empty());
    // Back on, so that the next silence can come from the empty path alone.
    Framework::AudioMgr::SetCanPlayAudio(true);

    const LogCapture log;
    Make("")->PlaySound();
    EXPECT_TRUE(Framework::AudioMgr::_audioDic.empty());
    EXPECT_TRUE(log.Contains("SoundPlayer on Sound has no sound set"));
}

} // namespace
} // namespace Zor
