/*
 * Checks effect pools kept one per template path, whose entries go back by themselves when their
 * time is up. GenerateEft makes the path's pool on first use, takes an idle entry or builds one,
 * shows it and starts a countdown that despawns it. DespawnEft takes an EftPoolParam in a
 * std::any, so a use can also be ended early. The use number copied into the param tells one use
 * of an entry from the next, so an old param cannot take back a later use.
 */
#include "tests/engine/core/LogCapture.h"
#include "tests/game/pools/PoolFixture.h"

#include "framework/countdowns/CountdownHelper.h"
#include "game/pools/EftPoolParam.h"

#include "engine/scene/Transform.h"

#include <vector>

namespace Zor {
namespace {

// Effects taken from the pools and stepped in frames of 0.1 s.
class EftPoolTest : public PoolFixture {
protected:
    // A shipped hit effect.
    static constexpr const char* kPath = "Assets/ABData/Effects/Eft_SpitHit";
    // At this step one second is about ten frames. The waits below stop short of the due time or
    // run past it, because summed tenths are inexact and a countdown is not live in the frame that
    // starts it.
    static constexpr float kFrame = 0.1f;

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // at() throws for a path that has no pool, so this is for use after the path's first
    // GenerateEft.
    EftPoolMgr& Pool(const std::string& path) { return *pools->eftPoolMgrsDic.at(path); }
};

TEST_F(EftPoolTest, FirstUseMakesThePathsPoolAndShowsTheEffectWhereAsked) {
    EXPECT_EQ(pools->eftPoolMgrsDic.count(kPath), 0u);
    const glm::vec3 where(3, 1, -2);
    // The flag says whether the position is applied; the last number is the effect's time in
    // seconds.
    const std::shared_ptr<EftPoolObj> placed = pools->GenerateEft(kPath, where, true, 1);
    ASSERT_TRUE(placed && placed->gameObj);
    EXPECT_TRUE(placed->gameObj->activeSelf());
    EXPECT_EQ(placed->gameObj->transform()->position(), where);
    EXPECT_EQ(Pool(kPath).capacity(), PoolMgrCollection::effectPoolCapacity);
    EXPECT_EQ(PoolMgrCollection::effectPoolCapacity, 10);

    const std::shared_ptr<EftPoolObj> unplaced = pools->GenerateEft(kPath, where, false, 1);
    ASSERT_TRUE(unplaced && unplaced->gameObj);
    EXPECT_NE(unplaced->gameObj.get(), placed->gameObj.get()) << "the one out is not handed out again";
    EXPECT_EQ(unplaced->gameObj->transform()->position(), glm::vec3(0.0f))
        << "left where the template puts it";
    EXPECT_EQ(pools->eftPoolMgrsDic.size(), 1u);
}

TEST_F(EftPoolTest, TheCountdownTakesTheEffectBackUnparentedAndTheNextUseReusesIt) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    const std::shared_ptr<EftPoolObj> first = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
    ASSERT_TRUE(first && first->gameObj);
    engine::GameObject* effect = first->gameObj.get();
    // The return has to undo this parenting, or the idle effect would be destroyed along with its
    // holder.
    effect->transform()->SetParent(holder->transform());

    Frames(9);
    EXPECT_TRUE(effect->activeSelf()) << "still out before its second is up";
    Frames(2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), nullptr);
    EXPECT_EQ(Pool(kPath).idleCount(), 1);

    const std::shared_ptr<EftPoolObj> again = pools->GenerateEft(kPath, glm::vec3(1, 0, 0), true, 5);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->gameObj.get(), effect) << "the idle object is shown again, not made anew";
    EXPECT_TRUE(effect->activeSelf());
    // Twelve frames run 1.2 s into the five, past the first use's one second. The next forty bring
    // the total to 5.2 s, past its own.
    Frames(12);
    EXPECT_TRUE(effect->activeSelf()) << "the first countdown ran once and is over";
    Frames(40);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(EftPoolTest, AnEffectTakenBackEarlyIsNotQueuedTwiceByItsCountdown) {
    const std::shared_ptr<EftPoolObj> effect = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 0.5f);
    pools->DespawnEft(EftPoolParam{kPath, effect});
    EXPECT_EQ(Pool(kPath).idleCount(), 1);
    // Ten frames pass the countdown's 0.5 s. A second queueing would show as two idle entries for
    // one object, which two later callers could both be given.
    Frames(10);
    EXPECT_EQ(Pool(kPath).idleCount(), 1);
    EXPECT_NE(pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1), nullptr);
    EXPECT_EQ(Pool(kPath).idleCount(), 0);
    pools->DespawnEft(EftPoolParam{kPath, nullptr});
    pools->DespawnEft(std::any(42));
    EXPECT_EQ(Pool(kPath).idleCount(), 0) << "no effect named: nothing happens";
}

TEST_F(EftPoolTest, AFullPoolDropsTheOldestIdleEffectAndDestroysIt) {
    // The Refs do not keep the objects alive; each reads false once its object is destroyed.
    std::vector<engine::Ref<engine::GameObject>> objects;
    // The capacity of 10 limits idle effects, not those in use: all eleven are out at once. When
    // they return, the eleventh pushes out the oldest, leaving objects[1] to objects[10].
    for (int i = 0; i < 11; ++i) {
        objects.push_back(pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1)->gameObj);
    }
    Frames(12);
    EXPECT_EQ(Pool(kPath).idleCount(), 10);
    EXPECT_FALSE(objects.front()) << "the first back was dropped when the eleventh came";
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_TRUE(objects[i]) << i;
    }
}

TEST_F(EftPoolTest, AnEffectDestroyedWithItsParentIsReplacedByAFreshOne) {
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    const std::shared_ptr<EftPoolObj> effect = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
    effect->gameObj->transform()->SetParent(fighter->transform());
    engine::Destroy(fighter);
    Frames(12);
    EXPECT_FALSE(effect->gameObj);
    EXPECT_EQ(Pool(kPath).idleCount(), 0) << "its countdown found nothing to take back";

    // Handing back an entry whose object is gone must not lead the next GenerateEft to give out a
    // dead object.
    pools->DespawnEft(EftPoolParam{kPath, effect});
    const std::shared_ptr<EftPoolObj> fresh = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
    ASSERT_TRUE(fresh && fresh->gameObj);
    EXPECT_TRUE(fresh->gameObj->activeSelf());
}

TEST_F(EftPoolTest, AnEffectTakenBackFromAKeptFighterLeavesNothingInTheKeptScene) {
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    engine::DontDestroyOnLoad(fighter);
    const std::shared_ptr<EftPoolObj> effect = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
    ASSERT_TRUE(effect && effect->gameObj);
    const engine::Ref<engine::GameObject> object = effect->gameObj;
    object->transform()->SetParent(fighter->transform());
    // Counted while the effect is a child of the kept fighter. Unparenting alone would leave it as
    // one more root of the kept scene, so the count has to stay the same after its time is up.
    const size_t keptRoots = engine::Runtime::Get().persistentScene().GetRootGameObjects().size();

    Frames(12);
    EXPECT_FALSE(object) << "an idle effect in the kept scene would outlive the pool's clearing";
    EXPECT_EQ(engine::Runtime::Get().persistentScene().GetRootGameObjects().size(), keptRoots);
    EXPECT_EQ(Pool(kPath).idleCount(), 0);
    const std::shared_ptr<EftPoolObj> fresh = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
    ASSERT_TRUE(fresh && fresh->gameObj);
    EXPECT_EQ(fresh->gameObj->scene(), &engine::Runtime::Get().activeScene());
}

TEST_F(EftPoolTest, AMissingTemplateShowsNothingAndTheGameEndEmptiesThePools) {
    LogCapture log;
    const std::shared_ptr<EftPoolObj> missing =
        pools->GenerateEft("Assets/ABData/Effects/NoSuchEffect", glm::vec3(0.0f), true, 1);
    // A missing template still gives an entry; only its gameObj is empty, so both need checking.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->gameObj);
    pools->GenerateEft(kPath, glm::vec3(0.0f), true, 0.1f);
    Frames(3);
    EXPECT_EQ(Pool(kPath).idleCount(), 1);
    pools->OnGameEnd();
    EXPECT_EQ(Pool(kPath).idleCount(), 0);
    EXPECT_EQ(Pool(kPath).capacity(), 10) << "the pool itself stays for the next game";
}

TEST_F(EftPoolTest, AnOldCountdownLeavesTheNextUseOfTheSameEntryAlone) {
    // Taken back in the frame it came out, its countdown is not live yet and cannot be ended; taken
    // back a few frames later, it is ended at once. Either way the next use keeps its own time.
    for (const int framesOut : {0, 3}) {
        SCOPED_TRACE(framesOut);
        const std::shared_ptr<EftPoolObj> first = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 1);
        Frames(framesOut);
        // The param copies the entry's current use number. With 0 frames out, the first countdown
        // still fires after about a second, carries the old number and is ignored.
        pools->DespawnEft(EftPoolParam(kPath, first));
        const std::shared_ptr<EftPoolObj> again = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 3);
        ASSERT_EQ(again, first) << "the same entry, out for a second use";
        engine::GameObject* effect = again->gameObj.get();
        Frames(15);
        EXPECT_TRUE(effect->activeSelf()) << "the first use's second is up; the second use goes on";
        EXPECT_EQ(Pool(kPath).idleCount(), 0);
        Frames(16);
        EXPECT_FALSE(effect->activeSelf()) << "its own three seconds are up";
        EXPECT_EQ(Pool(kPath).idleCount(), 1);
    }
}

TEST_F(EftPoolTest, TakingAnEffectBackEarlyEndsItsCountdownAndAStaleParamReachesNoLaterUse) {
    const std::shared_ptr<EftPoolObj> effect = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 5);
    const EftPoolParam firstUse(kPath, effect);
    // One frame makes the countdown live, so GetData can find it.
    Frames(1);
    const int countdown = effect->despawnCountdown;
    ASSERT_NE(Main::Countdowns()->GetData(countdown), nullptr) << "the use's countdown runs";
    pools->DespawnEft(firstUse);
    Frames(1);
    EXPECT_EQ(Main::Countdowns()->GetData(countdown), nullptr) << "ended with the early despawn";
    EXPECT_EQ(effect->despawnCountdown, -1);

    ASSERT_EQ(pools->GenerateEft(kPath, glm::vec3(0.0f), true, 5), effect);
    // The entry is the same but its use number has moved on, so the param from the first use no
    // longer matches.
    pools->DespawnEft(firstUse);
    EXPECT_TRUE(effect->gameObj->activeSelf()) << "a holder of the first use cannot take back the second";
    EXPECT_EQ(Pool(kPath).idleCount(), 0);
}

TEST_F(EftPoolTest, AParamBoxedAsACountdownParameterComesBackWhole) {
    const std::shared_ptr<EftPoolObj> effect = pools->GenerateEft(kPath, glm::vec3(0.0f), true, 5);
    const std::any boxed = EftPoolParam(kPath, effect);
    const EftPoolParam* unboxed = std::any_cast<EftPoolParam>(&boxed);
    ASSERT_NE(unboxed, nullptr);
    EXPECT_EQ(unboxed->path, kPath);
    EXPECT_EQ(unboxed->obj, effect);
    EXPECT_EQ(unboxed->useIdx, effect->useIdx);
    EXPECT_EQ(EftPoolParam(kPath, nullptr).useIdx, 0);

    pools->DespawnEft(boxed);
    EXPECT_FALSE(effect->gameObj->activeSelf());
    EXPECT_EQ(Pool(kPath).idleCount(), 1) << "back in the pool of its path";
}

TEST(EftPoolWithoutMain, AnEffectIsStillShownWhenThereAreNoCountdowns) {
    // Runs without the fixture, so it clears the runtime itself, and again at the end so that its
    // objects do not reach later tests.
    engine::Runtime::Reset();
    PoolMgrCollection* pools = engine::GameObject::Create("Pools")->AddComponent<PoolMgrCollection>();
    const std::shared_ptr<EftPoolObj> effect =
        pools->GenerateEft("Assets/ABData/Effects/X", glm::vec3(0.0f), true, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(pools->eftPoolMgrsDic.size(), 1u);
    engine::Runtime::Reset();
}

} // namespace
} // namespace Zor
