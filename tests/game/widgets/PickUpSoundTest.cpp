/*
 * Checks that taking a pick-up or passing the coin gate starts the right sound at the object's own
 * place. Each test boots a home or fight run, makes shipped prefabs at chosen points, clears
 * AudioMgr and then plays or touches them, so what Heard returns belongs to that step. Heard lists
 * the playing sources by clip name and position, and ExpectHeardAt looks one of them up by name.
 */
#include "tests/game/ItemTouch.h"
#include "tests/game/rules/RulesFixture.h"

#include "fighters/items/MapItem.h"
#include "game/homecoins/Coin.h"
#include "game/homecoins/EatCoinMultiObj.h"
#include "game/widgets/SoundPlayer.h"

#include "framework/audio/AudioMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zor {
namespace {

// The sounds of the shipped pick-ups and the coin gate, heard as the user's fighter takes them in a
// booted run.
class PickUpSoundTest : public RulesFixture {
protected:
    // Each sound effect playing now, by name, and where it plays.
    static std::vector<std::pair<std::string, glm::vec3>> Heard() {
        std::vector<std::pair<std::string, glm::vec3>> heard;
        for (const auto& [id, source] : Framework::AudioMgr::_audioDic) {
            // Table entries that are empty, have stopped or carry no clip are left out, so an
            // entry in the table alone does not count as a sound heard.
            if (source && source->isPlaying() && source->clip()) {
                heard.emplace_back(source->clip()->name, source->transform()->position());
            }
        }
        return heard;
    }
    static void ExpectHeardAt(const std::string& name, const glm::vec3& at) {
        for (const auto& [heardName, where] : Heard()) {
            // The first sound of that name settles the check, so callers clear the player
            // beforehand to keep an earlier sound of the same name from being the one compared.
            if (heardName == name) {
                EXPECT_LT(glm::distance(where, at), 1e-3f) << name;
                return;
            }
        }
        ADD_FAILURE() << name << " was not heard";
    }
};

TEST_F(PickUpSoundTest, EveryShippedPickUpHasASoundThatLoads) {
    ASSERT_NE(StartHome(), nullptr);
    const char* const templates[] = {"MapItems/MapItem_Energy",   "MapItems/MapItem_Power",
                                     "MapItems/MapItem_Speed",    "MapItems/MapItem_Transform",
                                     "CommonItems/DropedDiamond", "CommonItems/HomeCoin"};
    for (const char* name : templates) {
        SCOPED_TRACE(name);
        engine::GameObject* object = MakeShipped(std::string("Assets/ABData/Prefabs/") + name, {0, 40, 0});
        ASSERT_NE(object, nullptr);
        const auto* item = object->GetComponent<BaseItem>();
        ASSERT_NE(item, nullptr);
        const SoundPlayer* sound = item->pickedSoundPlayer.get();
        ASSERT_NE(sound, nullptr);
        // Cleared after the object is made, so a sound started by its creation is not counted in
        // the one expected below.
        Framework::AudioMgr::ClearAll();
        sound->PlaySound();
        // An exact count of one catches both a clip that does not load and a sound started twice.
        EXPECT_EQ(Heard().size(), 1u) << sound->audioPath << " plays";
        engine::Runtime::Get().DestroyNow(object);
    }
}

TEST_F(PickUpSoundTest, TheUsersFighterHearsTheCoinItTakesAndTheGateItFallsThrough) {
    ASSERT_NE(StartHome(), nullptr);
    Role* self = MakeSelf({0, 1, -3});
    ASSERT_NE(self, nullptr);
    engine::Collider* body = ColliderOn(*self, "Role");
    ASSERT_NE(body, nullptr);

    // Coin, gate and fighter stand far apart, so the position tells whether a sound came from the
    // object taken or from the fighter who took it.
    Coin* coin = MakeShipped("Assets/ABData/Prefabs/CommonItems/HomeCoin", {1, 30, 2})->GetComponent<Coin>();
    auto* gate = MakeShipped("Assets/ABData/Prefabs/CommonItems/CoinMultiGate", {-1, 20, 3})
                     ->GetComponent<EatCoinMultiObj>();
    ASSERT_TRUE(coin && gate);
    Framework::AudioMgr::ClearAll();
    Touch(*coin, body);
    ASSERT_TRUE(coin->hasEat);
    ExpectHeardAt("sfx_coin", {1, 30, 2});
    // The gate's trigger handler is called directly with the fighter's collider, so the fighter
    // need not really fall through it.
    gate->OnTriggerEnter(body);
    ASSERT_TRUE(gate->hasMulti);
    ExpectHeardAt("sfx_coin_multi", {-1, 20, 3});

    Framework::AudioMgr::SetCanPlayAudio(false);
    Coin* silent =
        MakeShipped("Assets/ABData/Prefabs/CommonItems/HomeCoin", {1, 26, 2})->GetComponent<Coin>();
    ASSERT_NE(silent, nullptr);
    // Removes the coin and gate sounds from before, which might still be playing and would make
    // the final check for silence fail.
    Framework::AudioMgr::ClearAll();
    Touch(*silent, body);
    // The coin must still be taken with sound off; otherwise the silence would prove nothing.
    EXPECT_TRUE(silent->hasEat);
    EXPECT_TRUE(Heard().empty()) << "sound effects are off";
    // The switch is shared by the whole process, so it is put back on.
    Framework::AudioMgr::SetCanPlayAudio(true);
}

TEST_F(PickUpSoundTest, AFighterTakingAMapItemInAFightHearsItsSound) {
    ASSERT_NE(StartFirstFight(), nullptr);
    Role* self = MakeSelf({0, 1, 0});
    ASSERT_NE(self, nullptr);
    auto* item =
        MakeShipped("Assets/ABData/Prefabs/MapItems/MapItem_Speed", {2, 0, 1})->GetComponent<MapItem>();
    ASSERT_NE(item, nullptr);
    item->Init("Speed", {2, 0, 1});
    Framework::AudioMgr::ClearAll();
    // Map items are touched with the fighter's RolePick collider, where the coin and the gate
    // above were given the one named Role.
    Touch(*item, ColliderOn(*self, "RolePick"));
    ASSERT_TRUE(item->Eaten) << "the fighter took the item";
    ExpectHeardAt("buff", {2, 0, 1});
}

} // namespace
} // namespace Zor
