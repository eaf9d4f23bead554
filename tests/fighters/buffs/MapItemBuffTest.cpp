/*
 * Puts real map items under two fighters' feet and checks what each pick-up does: the buff's
 * value, its record, its effect and tip, and when all of these end. Tests call Pick to create an
 * item and move a fighter onto it, let game time pass with Run, then read the fighter's state
 * through small lookups that give 0 or null when there is nothing. Static table rows and pools
 * outlive a single test, so whatever a test changes there is put back in TearDown before the base
 * fixture's own clean-up.
 */
#include "tests/fighters/templates/TemplateFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDRandomMapItem.h"
#include "fighters/items/MapItem.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/RoleWeapon.h"
#include "game/pools/EftPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/serial/Instantiate.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Zor {
namespace {

// Ends in a slash because a row's prefabPath is appended to it directly.
constexpr const char* kMapItemFolder = "Assets/ABData/Prefabs/MapItems/";

// The shipped fighter arena with every character landed: the user's fighter and a computer fighter
// walk onto map items made from the shipped templates.
class MapItemBuffTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The run's tables as start-up reads them, whatever an earlier test of the program left loaded.
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        // The arena comes after the tables, so its fighters start with the freshly loaded rows.
        user = StartArena();
        rival = Character("FighterEasy");
        ASSERT_TRUE(user && rival);
    }
    void TearDown() override {
        // The saved pointers lead into SDMapItem::dataList, so the delays go back while those rows
        // still exist; otherwise a changed delay could reach a later test.
        for (auto& [row, delay] : changedDelays) {
            row->activeDelayTime = delay;
        }
        if (Main::Instance && Main::Instance->docMgr) {
            // The card belongs to this run's documents only.
            Main::Instance->docMgr->battleCardDoc()->clear_buff();
            BattleCardArchive::Init();
        }
        PoolMgrCollection::diamondPoolMgr.Clear();
        TemplateFixture::TearDown();
    }

    // Adding 0.5 before the cast rounds to the nearest whole step instead of cutting off: 29.7
    // steps' worth of time runs 30 steps, not 29.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // The fighter walks onto a map item of that id lying 4 beside it, toward the arena's middle.
    static void Pick(Role* role, const std::string& id) {
        const StaticData::SDRandomMapItem* row = StaticData::SDRandomMapItem::GetData(id);
        // A failed ASSERT here leaves only Pick, not the calling test, which goes on with its next
        // statement.
        ASSERT_NE(row, nullptr) << id;
        auto prefab = engine::Assets::LoadPrefab(kMapItemFolder + row->prefabPath);
        ASSERT_NE(prefab, nullptr) << row->prefabPath;
        const glm::vec3 root = role->rCurPosRoot->position();
        // A fighter at x = 6 gets its item at x = 2 and one at x = -6 at x = -2; exactly at 0 the
        // item lies at 4.
        const glm::vec3 point(root.x > 0 ? root.x - 4 : root.x + 4, 0, root.z);
        engine::GameObject* object = engine::Instantiate(*prefab, point, glm::quat(1, 0, 0, 0));
        MapItem* item = object->GetComponent<MapItem>();
        ASSERT_NE(item, nullptr);
        item->Init(id, point);
        // The reference turns false once the item is destroyed, which is how the check below sees
        // that the item was taken.
        const engine::Ref<MapItem> lying = item;
        // Only x and z move to the item; the fighter keeps its own height, as the item's point
        // lies at y = 0.
        role->apr->SetPosition({point.x, root.y, point.z});
        // This time counts towards the buff: when Pick returns, up to 0.1 seconds of it may
        // already be used up.
        Run(0.1f);
        ASSERT_FALSE(lying) << role->gameObject()->name << " did not take " << id;
    }

    // The shipped row of that id with its delay changed for this test only.
    void SetDelay(const std::string& id, float delay) {
        for (StaticData::SDMapItem& row : StaticData::SDMapItem::dataList) {
            if (row.id == id) {
                // The old delay is saved before it is overwritten, so that TearDown can put it
                // back.
                changedDelays.emplace_back(&row, row.activeDelayTime);
                row.activeDelayTime = delay;
                return;
            }
        }
        // Reached only when no row has the id; the failure is recorded but the test keeps running
        // with the delays unchanged.
        ADD_FAILURE() << "no row " << id;
    }

    // A missing "MapItem" entry reads as 0, so the tests can treat 0 as no speed buff.
    static float SpeedBuff(const Role* role) {
        const auto found = role->apr->speedBuffs.find("MapItem");
        return found == role->apr->speedBuffs.end() ? 0 : found->second;
    }
    static bool HasHitForceBuff(const Role* role) { return role->rWeapon->hitForceBuffs.contains("MapItem"); }

    // The object of a pooled effect while it is out of its pool.
    static engine::GameObject* Shown(const std::shared_ptr<EftPoolObj>& effect) {
        // The null and despawned checks come before the object is touched, so a caller gets null
        // alike for no effect, a returned one, a destroyed object and an inactive one.
        return effect && !effect->despawned && effect->gameObj && effect->gameObj->activeSelf()
                   ? effect->gameObj.get()
                   : nullptr;
    }
    // The pointer leads into the fighter's own record, so it is good only while that record
    // exists; copy the effect out of it before letting the buff end.
    static const MapItemCDData* Held(const Role* role, MapItemEffectType kind) {
        const auto found = role->mapItemBuffCDs.find(kind);
        return found == role->mapItemBuffCDs.end() ? nullptr : &found->second;
    }

    // Counts the energy the fighter gains from now on.
    void WatchEnergy(Role* role) {
        role->ChangeEnergyAction.Add([this](float change) {
            // Energy that is spent arrives as a negative change and is left out, so the sum can
            // only grow.
            if (change > 0) {
                gained += change;
            }
        });
    }

    Role* user = nullptr;
    Role* rival = nullptr;
    // Stays 0 unless the test has called WatchEnergy.
    float gained = 0;
    // Each changed row with the delay it had before SetDelay.
    std::vector<std::pair<StaticData::SDMapItem*, float>> changedDelays;
};

TEST_F(MapItemBuffTest, ASpeedBuffFollowsTheFighterForItsTimeAndOnlyTheUserSeesATip) {
    const StaticData::SDMapItem* row = StaticData::SDMapItem::GetData("Speed", 1);
    ASSERT_TRUE(row && row->timeLength > 0);
    for (Role* role : {user, rival}) {
        SCOPED_TRACE(role->gameObject()->name);
        Pick(role, "Speed");
        EXPECT_FLOAT_EQ(SpeedBuff(role), row->moveSpeedIncrease);
        EXPECT_EQ(role->mapBuffCount, 1);
        const MapItemCDData* held = Held(role, MapItemEffectType::addSpeed);
        ASSERT_NE(held, nullptr);
        // A copy of the shared pointer, because the record is gone by the time the last check of
        // this loop looks at the effect.
        const std::shared_ptr<EftPoolObj> effect = held->effect;
        engine::GameObject* follow = Shown(effect);
        ASSERT_NE(follow, nullptr) << "the speed effect";
        EXPECT_EQ(follow->transform()->parent(), role->rBottom->transform());
        const glm::vec3 root = role->rCurPosRoot->position();
        EXPECT_NEAR(follow->transform()->position().y, root.y - 1, 1e-3f);
        EXPECT_NEAR(follow->transform()->position().x, root.x, 0.2f);

        engine::GameObject* tip = Shown(role->eftPoolParam.obj);
        if (role == user) {
            ASSERT_NE(tip, nullptr) << "the user's tip";
            EXPECT_EQ(role->eftPoolParam.path, "Assets/ABData/Effects/texiao/Vemt/Buff_WZ_jusu");
            EXPECT_NEAR(tip->transform()->position().y, root.y + 5, 1e-3f);
            // The camera looks along its forward axis, so the negated axis points back at it; a
            // dot product of 1 between unit vectors means the tip's up axis points the same way.
            const glm::vec3 toCamera = -engine::Camera::main()->transform()->forward();
            EXPECT_NEAR(glm::dot(tip->transform()->up(), toCamera), 1, 1e-3f)
                << "the tip's face looks at the camera";
        } else {
            EXPECT_EQ(tip, nullptr) << "a computer fighter shows no tip";
        }

        // With a length of 10 this check falls between 9.7 and 9.8 seconds after the pick-up, and
        // the next one between 10.2 and 10.3, so the end is caught from both sides.
        Run(static_cast<float>(row->timeLength) - 0.3f);
        EXPECT_FLOAT_EQ(SpeedBuff(role), row->moveSpeedIncrease) << "still in force just before its end";
        Run(0.5f);
        EXPECT_EQ(SpeedBuff(role), 0) << "the multiplier is gone";
        EXPECT_EQ(role->mapBuffCount, 0);
        EXPECT_EQ(Shown(effect), nullptr) << "the effect went back to its pool";
    }
}

TEST_F(MapItemBuffTest, ASecondBuffOfAKindReplacesTheFirstWithAFreshTime) {
    const StaticData::SDMapItem* row = StaticData::SDMapItem::GetData("Speed", 1);
    ASSERT_NE(row, nullptr);
    const float length = static_cast<float>(row->timeLength);
    Pick(user, "Speed");
    Run(length / 2);
    Pick(user, "Speed");
    EXPECT_EQ(user->mapBuffCount, 1);
    int shown = 0;
    for (const engine::Transform* child : user->rBottom->transform()->children()) {
        // Each active child whose name has the prefix adds 1; an effect that was replaced may
        // remain as a child as long as it is inactive.
        shown += child->gameObject()->activeSelf() && child->gameObject()->name.starts_with("Eft_Buff_Speed");
    }
    EXPECT_EQ(shown, 1) << "one speed effect under the fighter";
    // With a length of 10, the second item is taken about 5 seconds after the first. This wait
    // leads to roughly 10.6, past the first buff's end, while the second one lasts until about 15;
    // the final wait goes beyond that too.
    Run(length / 2 + 0.5f);
    EXPECT_FLOAT_EQ(SpeedBuff(user), row->moveSpeedIncrease) << "the first buff's end no longer counts";
    EXPECT_EQ(user->mapBuffCount, 1);
    Run(length / 2);
    EXPECT_EQ(SpeedBuff(user), 0);
    EXPECT_EQ(user->mapBuffCount, 0);
}

// A delay in seconds and whether the item is expected to give its energy at all; with a delay of 0
// the test expects none.
struct EnergyCase {
    float delay;
    bool gives;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in its
// messages.
void PrintTo(const EnergyCase& energy, std::ostream* os) {
    *os << "delay " << energy.delay;
}

class EnergyDelayTest : public MapItemBuffTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyDelayTest, TheEnergyComesOnceTheDelayIsOverEvenWhereTheBarTakesNone) {
    const EnergyCase energy = GetParam();
    SetDelay("Energy_1", energy.delay);
    ASSERT_FALSE(user->hasEnergy()) << "the user's fighter holds no weapon with a super skill";
    // Listening starts before the pick-up so that no gain can be missed, even one that comes at
    // once.
    WatchEnergy(user);
    Pick(user, "Energy");
    EXPECT_EQ(user->mapBuffCount, 0) << "energy is not a lasting buff";
    EXPECT_NE(Shown(user->eftPoolParam.obj), nullptr) << "the energy tip";
    if (energy.delay > 0) {
        // For a delay of 1 this ends at most 0.9 seconds after the pick-up; the 1.5 seconds that
        // follow lead well past the delay.
        Run(energy.delay - 0.2f);
        EXPECT_EQ(gained, 0) << "not before the delay";
    }
    Run(1.5f);
    const float expected = energy.gives ? StaticData::SDMapItem::GetData("Energy", 1)->addEnergy : 0;
    EXPECT_FLOAT_EQ(gained, expected);
}

INSTANTIATE_TEST_SUITE_P(Delays, EnergyDelayTest,
                         ::testing::Values(EnergyCase{1, true}, EnergyCase{0, false}));

// What happens to the fighter between picking an energy item and the end of its delay, and how many
// items' worth of energy it gains by then.
struct EnergyCut {
    const char* name;
    std::function<void(Role*)> cut;
    int itemsGained;
};

void PrintTo(const EnergyCut& cut, std::ostream* os) {
    *os << cut.name;
}

class EnergyCutTest : public MapItemBuffTest, public ::testing::WithParamInterface<EnergyCut> {
public:
    // Pick is protected in the base fixture, so this public wrapper is what the parameter list
    // outside the class can take the address of.
    static void PickEnergy(Role* role) { Pick(role, "Energy"); }
};

// The delayed gain runs on its own copy of the record: neither a second item nor the end of the buff
// takes it back; only a hidden (or destroyed) character loses it.
TEST_P(EnergyCutTest, AnItemsEnergyComesAfterItsDelayUnlessTheFighterIsHidden) {
    // A delay of 1 leaves room for the cut, which comes about half a second after the pick-up.
    SetDelay("Energy_1", 1);
    const float one = static_cast<float>(StaticData::SDMapItem::GetData("Energy", 1)->addEnergy);
    ASSERT_GT(one, 0);
    // Two items must fit into the bar, or its maximum could hide the second gain.
    ASSERT_LE(2 * one, user->maxEnergy());
    ASSERT_FLOAT_EQ(user->curEnergy, 0);
    Pick(user, "Energy");
    Run(0.5f);
    GetParam().cut(user);
    // Long enough for a second item too: taken at about 0.6 seconds, its energy is due at about
    // 1.6.
    Run(2);
    // Showing the fighter again and waiting one more second proves that a hidden fighter's gain is
    // lost and not merely held back.
    user->gameObject()->SetActive(true);
    Run(1);
    // The bar itself: death drops the listeners of the fighter's energy.
    EXPECT_FLOAT_EQ(user->curEnergy, one * static_cast<float>(GetParam().itemsGained));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, EnergyCutTest,
    ::testing::Values(EnergyCut{"a second item", &EnergyCutTest::PickEnergy, 2},
                      EnergyCut{"death", [](Role* role) { role->OnDie(); }, 1},
                      EnergyCut{"hidden", [](Role* role) { role->gameObject()->SetActive(false); }, 0}));

TEST_F(MapItemBuffTest, DeathEndsEveryBuffItsEffectsAndTheTip) {
    Pick(user, "Speed");
    // Read just after the pick-up, so it lies at the first buff's end or a fraction of a second
    // later.
    const float speedEnd = engine::Time::time() + StaticData::SDMapItem::GetData("Speed", 1)->timeLength;
    Pick(user, "Power");
    EXPECT_EQ(user->mapBuffCount, 2);
    EXPECT_TRUE(HasHitForceBuff(user));
    EXPECT_EQ(user->eftPoolParam.path, "Assets/ABData/Effects/texiao/Vemt/Buff_WZ_zengqiang");
    std::vector<std::shared_ptr<EftPoolObj>> effects;
    // The effects are gathered before the death, since OnDie empties the records they are reached
    // through.
    for (const auto kind : {MapItemEffectType::addSpeed, MapItemEffectType::addAtk}) {
        const MapItemCDData* held = Held(user, kind);
        ASSERT_NE(held, nullptr);
        ASSERT_NE(Shown(held->effect), nullptr);
        effects.push_back(held->effect);
    }
    effects.push_back(user->eftPoolParam.obj);
    user->OnDie();
    EXPECT_EQ(user->mapBuffCount, 0);
    EXPECT_EQ(SpeedBuff(user), 0);
    EXPECT_FALSE(HasHitForceBuff(user));
    EXPECT_TRUE(user->mapItemBuffCDs.empty());
    for (const std::shared_ptr<EftPoolObj>& effect : effects) {
        EXPECT_EQ(Shown(effect), nullptr);
    }
    // The buffs' end countdowns went with them: a buff of the next game keeps its full time.
    Run(3);
    // The same fighter starts a new game and has to land again before it can be moved onto an
    // item.
    user->OnGameStart();
    ASSERT_TRUE(LandArenaCharacters([] { Step(); }));
    Pick(user, "Speed");
    // Runs to half a second past the first buff's planned end. The new buff was picked more than 3
    // seconds after the first, so it still has time left there, and only a leftover countdown
    // could have ended it.
    Run(speedEnd - engine::Time::time() + 0.5f);
    EXPECT_GT(SpeedBuff(user), 0) << "the first game's countdown did not end the new buff";
    EXPECT_EQ(user->mapBuffCount, 1);
}

// The energy effect goes back to its pool by itself while the energy buff stays held; when the pool
// hands the same effect to the next fighter, it follows that fighter, whatever the first one does.
// The rival goes first: an effect taken back from the kept user's fighter leaves the pool instead.
TEST_F(MapItemBuffTest, AnEffectThePoolHandedToAnotherFighterStaysWithIt) {
    Pick(rival, "Energy");
    const std::shared_ptr<EftPoolObj> first = Held(rival, MapItemEffectType::addEnergy)->effect;
    ASSERT_NE(Shown(first), nullptr);
    Run(2);
    ASSERT_EQ(Shown(first), nullptr) << "a one-off effect goes back by itself";
    Pick(user, "Energy");
    const std::shared_ptr<EftPoolObj> second = Held(user, MapItemEffectType::addEnergy)->effect;
    // The rest of the test needs both fighters' records to refer to one and the same pool entry.
    ASSERT_EQ(second, first) << "the pool hands out the entry it took back";
    Run(0.2f);
    const glm::vec3 userRoot = user->rCurPosRoot->position();
    const glm::vec3 effect = Shown(second)->transform()->position();
    EXPECT_NEAR(effect.x, userRoot.x, 0.2f);
    EXPECT_NEAR(effect.z, userRoot.z, 0.2f);
    // The rival's energy record still refers to the entry the user now has, so ending the rival's
    // buffs must not take it back.
    rival->OnDie();
    EXPECT_NE(Shown(second), nullptr) << "the first fighter's death leaves the second one's effect alone";
}

TEST_F(MapItemBuffTest, AMapItemWithoutARowGivesNoBuffAndSaysSo) {
    std::vector<std::string> errors;
    // Only errors are kept, each copied into a string because the listener is handed just a view
    // of the text.
    const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    // Called directly, because Pick needs a table row and a prefab for the id.
    user->SetMapItemBuff("NoSuchItem", user);
    // The listener holds a reference to the local list, so it has to go before the test returns.
    engine::Log::RemoveListener(listener);
    EXPECT_TRUE(user->mapItemBuffCDs.empty());
    EXPECT_EQ(user->mapBuffCount, 0);
    EXPECT_EQ(user->eftPoolParam.obj, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the id joined with level 1, the same form as the row id "Energy_1".
    EXPECT_NE(errors[0].find("NoSuchItem_1"), std::string::npos) << errors[0];
}

TEST_F(MapItemBuffTest, ATransformBuffKeepsItsRecordAndEffectButShowsNoTip) {
    Pick(user, "Transform");
    const MapItemCDData* held = Held(user, MapItemEffectType::transformAnimal);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->tag);
    EXPECT_NE(Shown(held->effect), nullptr);
    // A held record does not by itself raise the count, so the two are checked separately.
    EXPECT_EQ(user->mapBuffCount, 0);
    EXPECT_EQ(user->eftPoolParam.obj, nullptr) << "no tip path, no tip";
}

TEST_F(MapItemBuffTest, ABattleCardBuffUsesTheLevelTwoRow) {
    // The card's buffs live in the user documents, so these are loaded before the archive is
    // initialised and given its buff; TearDown clears them again.
    Main::Instance->docMgr = Main::Instance->gameObject()->AddComponent<DocMgr>();
    ASSERT_TRUE(Main::Instance->docMgr->LoadAllDocument(""));
    BattleCardArchive::Init();
    BattleCardArchive::AddBuff("Speed");
    const StaticData::SDMapItem* top = StaticData::SDMapItem::GetData("Speed", 2);
    ASSERT_NE(top, nullptr);
    Pick(user, "Speed");
    EXPECT_FLOAT_EQ(SpeedBuff(user), top->moveSpeedIncrease);
    // Compares addresses, so the record must refer to the level-two row itself and not to one with
    // equal values.
    EXPECT_EQ(Held(user, MapItemEffectType::addSpeed)->sdMapItem, top);
    Pick(rival, "Power");
    EXPECT_EQ(Held(rival, MapItemEffectType::addAtk)->sdMapItem, StaticData::SDMapItem::GetData("Power", 1))
        << "a buff the cards do not hold keeps its first row";
}

} // namespace
} // namespace Zor
