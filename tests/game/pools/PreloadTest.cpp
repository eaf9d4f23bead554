/*
 * Checks how a battle's pools are filled ahead of play: which effect and sound names are gathered
 * from the static tables, how many objects a frame may make, and what happens to the preloaded
 * ones when a bullet is fired and when the game ends. The fixture loads the tables before it calls
 * Init on the pools, which gathers the names from them. PreLoadFrames then drives the preload
 * coroutine through the runtime and records the idle totals after each frame, and the batch test
 * works on the differences between neighbouring records.
 */
#include "tests/game/pools/PoolFixture.h"

#include "data/static/SDBullet.h"
#include "data/static/SDItem.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDWeapon.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "framework/audio/AudioMgr.h"
#include "game/Const.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Zor {
namespace {

// The idle objects of each kind after one frame.
struct Idle {
    int bullets = 0;
    int effects = 0;
    int sounds = 0;
    int diamonds = 0;
};

// A battle's preload over the shipped tables and content, watched frame by frame.
class PreloadTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        // The clip pools are static, so the audio side is reset before and after each test to keep
        // one test's sounds out of the next one's counts.
        Framework::AudioMgr::Reset();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(
            Framework::StaticDataLoader::StartupTableNames(), Const::STATIC_DATA_PATH));
        pools->Init();
    }
    void TearDown() override {
        Framework::AudioMgr::Reset();
        PoolFixture::TearDown();
    }

    // Takes a map with any key type; an empty map gives 0.
    template <class Pools> static int Sum(const Pools& byKey) {
        int total = 0;
        for (const auto& [key, pool] : byKey) {
            total += pool->idleCount();
        }
        return total;
    }
    Idle Count() const {
        // The values fill Idle by position, so their order has to follow its fields.
        return {Sum(pools->bulletPoolMgrsDic), Sum(pools->eftPoolMgrsDic),
                Sum(Framework::AudioMgr::clipPoolMgrsDic), PoolMgrCollection::diamondPoolMgr.idleCount()};
    }
    // Runs the battle's preload to its end, one frame at a time, and gives the counts after each.
    std::vector<Idle> PreLoadFrames() {
        std::vector<Idle> frames;
        const engine::Coroutine preload = pools->StartCoroutine(pools->PreLoadBattle());
        EXPECT_EQ(Count().bullets, 0) << "nothing is made before the first frame ends";
        // Diamonds come last, so the first frame that shows one ends the loop. kMaxFrames stops a
        // preload that never gets there; the last record then still has 0 diamonds.
        for (int i = 0; i < kMaxFrames && (frames.empty() || frames.back().diamonds == 0); ++i) {
            engine::Runtime::Get().Frame(1.0f / 60);
            frames.push_back(Count());
        }
        return frames;
    }

    static constexpr int kMaxFrames = 1000;
};

// Builds the expected names from the table rows, repeats included, and compares them as sets with
// what Init collected.
TEST_F(PreloadTest, EveryEffectAndSoundATableNamesIsCollectedOnceWithTheFixedOnes) {
    std::vector<std::string> effects;
    std::vector<std::string> sounds;
    for (const auto& row : StaticData::SDWeapon::dataList) {
        effects.insert(effects.end(), row.hitEftsList.begin(), row.hitEftsList.end());
        effects.push_back(row.shootEft);
        sounds.insert(sounds.end(), {row.shootAudioClip, row.hitAudioClip});
    }
    for (const auto& row : StaticData::SDBullet::dataList) {
        effects.insert(effects.end(), row.hitEftsList.begin(), row.hitEftsList.end());
        effects.insert(effects.end(), row.blockEftsList.begin(), row.blockEftsList.end());
        sounds.insert(sounds.end(), {row.shootAudioClip, row.hitAudioClip});
    }
    for (const auto& row : StaticData::SDItem::dataList) {
        effects.push_back(row.pickedEftPath);
    }
    for (const auto& row : StaticData::SDRandomMapItem::dataList) {
        effects.push_back(row.pickedEftPath);
    }
    // Expected whatever the tables hold; a change to the fixed names in the pool collection has to
    // be repeated here and in the sounds below.
    effects.insert(effects.end(),
                   {"texiao/Vemt/wenhao_3", "texiao/Vemt/Wenhao_1", "texiao/Vemt/Jinbi-x2",
                    "texiao/Vemt/Buff_WZ_juqi", "texiao/Vemt/Buff_WZ_zengqiang", "texiao/Vemt/Buff_WZ_jusu"});
    sounds.insert(sounds.end(), {"daojishi.ogg", "Audio_Skill.mp3", "audio_zuanshi.ogg", "buff.ogg"});
    std::erase(effects, "");
    std::erase(sounds, "");
    // Guards the test itself: if no effect were named twice, the once-only check below would pass
    // without any repeats being dropped.
    ASSERT_GT(effects.size(), std::set<std::string>(effects.begin(), effects.end()).size())
        << "the shipped tables share an effect between rows";

    struct Case {
        const char* kind;
        const std::vector<std::string>& named;
        const std::vector<std::string>& collected;
    };
    for (const Case& c :
         {Case{"effects", effects, pools->effectPathsDic}, Case{"sounds", sounds, pools->audioPathsDic}}) {
        // Equal sizes show that no name is repeated; equal sets show that none is missing and none
        // is extra.
        const std::set<std::string> unique(c.collected.begin(), c.collected.end());
        EXPECT_EQ(unique.size(), c.collected.size()) << c.kind << ": each name once";
        EXPECT_EQ(unique, std::set<std::string>(c.named.begin(), c.named.end())) << c.kind;
    }
    // If a second Init appended to the old list, each name would be there twice and the sizes
    // would differ.
    pools->Init();
    EXPECT_EQ(std::set<std::string>(pools->effectPathsDic.begin(), pools->effectPathsDic.end()).size(),
              pools->effectPathsDic.size())
        << "collecting again starts afresh";
}

// Shipped templates of every kind are preloaded to their pools' capacity; a template the content
// lacks takes one step of its batch and leaves its pool empty.
TEST_F(PreloadTest, ABattleFillsBulletsEffectsAndSoundsInBoundedBatchesThenDiamondsAtOnce) {
    const std::vector<Idle> frames = PreLoadFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().diamonds, PoolMgrCollection::kDiamondCapacity);
    // The frame arithmetic below uses these constants and would simply follow a changed batch
    // size, so their values are pinned here.
    EXPECT_EQ(PoolMgrCollection::bulletSingleGenerCount, 50);
    EXPECT_EQ(PoolMgrCollection::eftSingleGenerCount, 40);
    EXPECT_EQ(PoolMgrCollection::audioSingleGenerCount, 40);

    struct Kind {
        const char* name;
        // Selects the Idle field to read, so one loop can check all three kinds.
        int Idle::*member;
        int perFrame;
        // Each pool of the kind: its capacity and how many it holds at the end.
        std::vector<std::pair<int, int>> pools;
    };
    const auto poolsOf = [](const auto& byKey) {
        std::vector<std::pair<int, int>> found;
        for (const auto& [key, pool] : byKey) {
            found.emplace_back(pool->capacity(), pool->idleCount());
        }
        return found;
    };
    const Kind kinds[] = {
        {"bullets", &Idle::bullets, PoolMgrCollection::bulletSingleGenerCount,
         poolsOf(pools->bulletPoolMgrsDic)},
        {"effects", &Idle::effects, PoolMgrCollection::eftSingleGenerCount, poolsOf(pools->eftPoolMgrsDic)},
        {"sounds", &Idle::sounds, PoolMgrCollection::audioSingleGenerCount,
         poolsOf(Framework::AudioMgr::clipPoolMgrsDic)},
    };
    // A missing template still has its pool, so the number of pools matches the rows or names and
    // the gap shows as an empty pool.
    EXPECT_EQ(kinds[0].pools.size(), StaticData::SDBullet::dataList.size());
    EXPECT_EQ(kinds[1].pools.size(), pools->effectPathsDic.size());
    EXPECT_EQ(kinds[2].pools.size(), pools->audioPathsDic.size());
    EXPECT_EQ(kinds[0].pools.front().first, PoolMgrCollection::bulletPoolCapacity);
    EXPECT_EQ(kinds[1].pools.front().first, PoolMgrCollection::effectPoolCapacity);

    // Each kind starts in the frame after the one before has made its last batch, and takes as many
    // frames as its steps fill batches.
    size_t kindStart = 0;
    for (const Kind& kind : kinds) {
        int steps = 0;
        int present = 0;
        for (const auto& [capacity, idle] : kind.pools) {
            EXPECT_TRUE(idle == capacity || idle == 0) << kind.name << ": filled, or its template is missing";
            steps += idle ? capacity : 1;
            present += idle ? 1 : 0;
        }
        // With nothing made at all, the growth limits below would hold without proving anything.
        EXPECT_GT(present, 0) << kind.name;
        // Rounds up, because a part-filled last batch still takes a frame: at 50 a frame, 100
        // steps give (100 + 49) / 50 = 2 frames and 101 steps give 3.
        const size_t kindFrames = static_cast<size_t>((steps + kind.perFrame - 1) / kind.perFrame);
        for (size_t i = 0; i < frames.size(); ++i) {
            // The records are running totals, so a frame's own share is the difference from the
            // record before, or the whole total in the first frame.
            const int grown = frames[i].*kind.member - (i ? frames[i - 1].*kind.member : 0);
            EXPECT_LE(grown, kind.perFrame) << kind.name << " in frame " << i;
            // Growth is required to be zero only outside the kind's frames. Inside them it may
            // fall short of a full batch, since a step on a missing template makes no object.
            if (i < kindStart || i >= kindStart + kindFrames) {
                EXPECT_EQ(grown, 0) << kind.name << " in frame " << i << ", outside its frames from "
                                    << kindStart;
            }
        }
        kindStart += kindFrames;
    }
    // kindStart is now the sum of all three kinds' frames, so equality leaves no extra frame for
    // the diamonds.
    EXPECT_EQ(frames.size(), kindStart) << "the diamonds come with the last batch of sounds, all at once";
}

TEST_F(PreloadTest, APreloadedBulletIsHiddenUntilFiredAndTheGameEndEmptiesEveryQueue) {
    PreLoadFrames();
    const StaticData::SDBullet& row = StaticData::SDBullet::dataList.front();
    BulletPoolMgr& pool = *pools->bulletPoolMgrsDic.at(row.id);
    ASSERT_EQ(pool.idleCount(), PoolMgrCollection::bulletPoolCapacity);
    const std::shared_ptr<BulletPoolObj> idle = pool.Spawn();
    ASSERT_TRUE(idle && idle->bullet);
    EXPECT_FALSE(idle->bullet->gameObject()->activeSelf());
    // Put back, so that firing alone accounts for the one bullet missing from the count below.
    pool.Despawn(idle);

    BulletGenerData request;
    request.bulletID = row.id;
    request.initPosition = glm::vec3(2, 1, 0);
    request.initForward = glm::vec3(0, 0, 1);
    const std::shared_ptr<BulletPoolObj> fired = pools->GenerateBullet(request);
    ASSERT_TRUE(fired && fired->bullet);
    EXPECT_TRUE(fired->bullet->gameObject()->activeSelf());
    // A bullet made anew would have left the pool at full capacity.
    EXPECT_EQ(pool.idleCount(), PoolMgrCollection::bulletPoolCapacity - 1) << "taken from the preloaded ones";

    pools->OnGameEnd();
    // Sounds are not part of this sum; the check covers bullets, effects and diamonds.
    EXPECT_EQ(Count().bullets + Count().effects + Count().diamonds, 0);
    EXPECT_EQ(pools->bulletPoolMgrsDic.size(), StaticData::SDBullet::dataList.size()) << "the pools stay";
}

} // namespace
} // namespace Zor
