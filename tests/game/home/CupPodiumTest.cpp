/*
 * Checks the cup podium: the digits of its score, the award that drops cups and flies them in, and
 * the meter ring. AddCups is a task, so a test runs it on a host and steps frames while it plays;
 * the archive is credited at the start of the task, while the ring catches up as cups arrive. Cup
 * total, bonus meter and double time sit in static archives that outlast a case, so SetMeter and
 * SetDouble put the last two in a known state before each award.
 */
#include "CupFixture.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/PlayerArchive.h"
#include "game/home/CupHelper.h"
#include "game/rules/GRHomePlus.h"
#include "screens/cards/UICupCircle.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/serial/Instantiate.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace Zor {
namespace {

class CupPodiumTest : public CupFixture {
protected:
    void SetUp() override {
        CupFixture::SetUp();
        StartHomeWithSelf();
        podium = Piece<CupHelper>("CupPodium");
        ASSERT_NE(podium, nullptr);
    }
    // The digits a display shows, most significant first.
    static std::string Shown(const engine::GameObject* display) {
        std::string digits;
        // The first child is the units digit, so each digit goes in at the front: children 0, 2, 1
        // read as 120. A digit's value is the first character of its object's name.
        for (const engine::Transform* child : display->transform()->children()) {
            digits.insert(digits.begin(), child->gameObject()->name.front());
        }
        return digits;
    }
    static void SetMeter(int cups) {
        PlayerArchive::ResetBonusCoinCups();
        PlayerArchive::AddBonusCoinCups(cups);
    }
    static void SetDouble(bool on) {
        // Runs down double time left from an earlier case; without this a plain award after a
        // doubled one could still count twice. The 600 added after it outlasts the award.
        AdsArchive::UpdateDt(1e6f);
        if (on) {
            AdsArchive::AddDoubleCupsTime(600);
        }
    }
    engine::Animator* Trophy() const {
        engine::GameObject* trophy = podium->gameObject()->FindInChildren("jangbei");
        return trophy ? trophy->GetComponent<engine::Animator>() : nullptr;
    }

    CupHelper* podium = nullptr;
};

TEST_F(CupPodiumTest, ThePodiumShowsTheStoredCupsWithItsPointsHiddenAndTheMeterRing) {
    LogCapture log;
    podium = Make<CupHelper>("CupPodium");
    ASSERT_EQ(CupHelper::instance.get(), podium) << "the newest podium is the one the island uses";
    const engine::GameObject* display = podium->scoreGo();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->name, "score");
    EXPECT_EQ(display->transform()->parent()->gameObject()->name, "ScoreParent");
    EXPECT_EQ(display->transform()->localPosition(), glm::vec3(-0.1f, 0, 0));
    EXPECT_EQ(Shown(display), std::to_string(PlayerArchive::cups()));
    for (const auto& point : podium->cupsGo()) {
        ASSERT_NE(point.get(), nullptr);
        EXPECT_FALSE(point->activeSelf()) << point->name;
    }
    EXPECT_EQ(podium->cupGiftPost, podium->transform()->position() + glm::vec3(2, 8, 0));
    UICupCircle* ring = podium->uiCircle();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->uiGo(), nullptr);
    EXPECT_EQ(ring->uiGo()->transform()->position(), podium->uiBottom->position());
    EXPECT_EQ(ring->circleProgress()->text(), std::to_string(PlayerArchive::toBonusCoinCups()) + "/20");
    EXPECT_FALSE(ring->doubleCup()->enabled()) << "the double label waits for a doubled drop";
    ExpectNoErrorFrom(log, "CupHelper");
    ExpectNoErrorFrom(log, "UICupCircle");
}

TEST_F(CupPodiumTest, DigitsLineUpFromTheUnitsLeftwardsClosingUpAfterEachOne) {
    struct Case {
        int score;
        float fontScale;
        float numInterval;
        std::string shown;
        std::vector<float> xs; // units first
    };
    // The units digit stands at half the row's span less 0.5 times fontScale: 305 at interval 1.2
    // spans 2.4, giving 1.2 - 0.5 = 0.7, then -0.5 and -1.7. At interval 1 each digit 1 takes 0.5
    // off that span and sits 0.5 nearer to its right neighbour: 120 counts 2 - 0.5 = 1.5, giving
    // 0.25, -0.75 and, only 0.5 further, -1.25. In 11 both digits count, 1 - 1 = 0, so the units
    // stand at -0.5. A lone 7 at fontScale 2 stands at -1.0.
    const Case cases[] = {
        {0, 1, 1, "0", {-0.5f}},
        {11, 1, 1, "11", {-0.5f, -1.0f}},
        {120, 1, 1, "120", {0.25f, -0.75f, -1.25f}},
        {1000, 1, 1, "1000", {0.75f, -0.25f, -1.25f, -1.75f}},
        {7, 2, 1.5f, "7", {-1.0f}},
        {305, 1, 1.2f, "305", {0.7f, -0.5f, -1.7f}},
        {-3, 1, 1, "0", {-0.5f}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        podium->fontScale = c.fontScale;
        podium->numInterval = c.numInterval;
        engine::GameObject* display = podium->SetScore(c.score);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(Shown(display), c.shown) << c.score;
        ASSERT_EQ(display->transform()->childCount(), static_cast<int>(c.xs.size())) << c.score;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            const engine::Transform* digit = display->transform()->GetChild(static_cast<int>(i));
            EXPECT_NEAR(digit->localPosition().x, c.xs[i], 1e-5f) << c.score << " digit " << i;
            EXPECT_EQ(digit->localPosition().y, 0.0f);
            EXPECT_NE(digit->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true), nullptr)
                << "digit " << digit->gameObject()->name << " is a model";
        }
        engine::Destroy(display);
    }
    ExpectNoErrorFrom(log, "CupHelper");
    // The negative case is shown as 0 and reported as a warning, so the error check above still
    // holds.
    EXPECT_TRUE(log.Contains("warning: CupHelper: a negative cup count -3"));
}

TEST_F(CupPodiumTest, AnAwardDropsItsCupsFliesThemInStoresThemAndFillsTheMeterUpToFull) {
    struct Case {
        int cup;
        bool isDouble;
        int meterBefore;
        bool everyMatch;
        std::set<int> points;
        int stored;
        int meterAfter;
    };
    // The points are indexes of the cup points that appear: one cup uses the middle one, five or
    // twenty use all five, and six shows none. The archive takes the whole award, twice over when
    // doubled: 3 doubled stores 6. The meter gains one per point shown, or two when doubled, so
    // twenty cups add 5 and six add nothing, and it stops at 20: 18 + 6 gives 20. With everyMatch
    // set, one cup takes it from 0 to 20.
    const Case cases[] = {
        {1, false, 0, false, {2}, 1, 1},
        {2, false, 0, false, {2, 4}, 2, 2},
        {3, true, 0, false, {1, 2, 3}, 6, 6},
        {4, false, 5, false, {0, 1, 3, 4}, 4, 9},
        {5, false, 0, false, {0, 1, 2, 3, 4}, 5, 5},
        {20, false, 0, false, {0, 1, 2, 3, 4}, 20, 5},
        {6, false, 3, false, {}, 6, 3},
        {6, true, 3, false, {}, 12, 3},
        {5, false, 20, false, {0, 1, 2, 3, 4}, 5, 20},
        {3, true, 18, false, {1, 2, 3}, 6, 20},
        {1, false, 0, true, {2}, 1, 20},
    };
    std::array<glm::vec3, CupHelper::kCupPointCount> spots;
    for (int i = 0; i < CupHelper::kCupPointCount; ++i) {
        spots[i] = podium->cupsGo()[i]->transform()->localPosition();
    }
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE("award of " + std::to_string(c.cup) + (c.isDouble ? " doubled" : ""));
        SetMeter(c.meterBefore);
        // The meter was changed in the archive alone, so the ring is refreshed to start from the
        // same number.
        podium->uiCircle()->Refresh();
        SetDouble(c.isDouble);
        Main::Instance->gm->tobounceEveryMatch = c.everyMatch;
        const int cupsBefore = PlayerArchive::cups();
        // Resets the trophy, or the Cup state left by the last award could be taken for this
        // one's.
        Trophy()->Play("Idle");
        std::set<int> shown;
        std::set<int> doubled;
        bool trophyPlayed = false;
        // Sampling every frame gathers each point that was ever shown, as the cups are hidden
        // again before the checks below run.
        ASSERT_TRUE(RunToEnd(*podium, podium->AddCups(c.cup), [&] {
            for (int i = 0; i < CupHelper::kCupPointCount; ++i) {
                engine::GameObject* point = podium->cupsGo()[i].get();
                if (point->activeSelf()) {
                    shown.insert(i);
                    if (point->transform()->Find(CupHelper::kDoubleCupPath)->gameObject()->activeSelf()) {
                        doubled.insert(i);
                    }
                }
            }
            trophyPlayed = trophyPlayed || Trophy()->GetCurrentAnimatorStateInfo(0).IsName("Cup");
        }));
        // The award ends 0.5 s after the last cup leaves; that cup lands and hides 0.2 s later.
        Frames(15);
        EXPECT_EQ(shown, c.points);
        EXPECT_EQ(doubled, c.isDouble ? c.points : std::set<int>{});
        EXPECT_EQ(trophyPlayed, !c.points.empty());
        EXPECT_EQ(PlayerArchive::cups(), cupsBefore + c.stored);
        EXPECT_EQ(PlayerArchive::toBonusCoinCups(), c.meterAfter);
        EXPECT_EQ(Shown(podium->scoreGo()), std::to_string(PlayerArchive::cups())) << "the new total";
        EXPECT_EQ(podium->uiCircle()->circleProgress()->text(), std::to_string(c.meterAfter) + "/20");
        EXPECT_FLOAT_EQ(podium->uiCircle()->circleImg()->fillAmount, c.meterAfter / 20.0f);
        for (int i = 0; i < CupHelper::kCupPointCount; ++i) {
            const engine::GameObject* point = podium->cupsGo()[i].get();
            EXPECT_FALSE(point->activeSelf()) << point->name;
            EXPECT_EQ(point->transform()->localPosition(), spots[i]) << point->name << " is back on its spot";
        }
    }
    ExpectNoErrorFrom(log, "CupHelper");
}

TEST_F(CupPodiumTest, TheAwardIsStoredAtItsStartSoLeavingMidFlightLosesNothing) {
    SetMeter(0);
    SetDouble(false);
    // These times fix the arithmetic below: the first cup lands at 0.3 + 0.5 + 0.5 = 1.3 s and the
    // second at 1.4 s. The 80 frames, 1.33 s, fall between them, so a change to either interval
    // calls for a new frame count.
    podium->cupDropInterval = 0.1f;
    podium->cupWaitTime = 0.5f;
    const int cupsBefore = PlayerArchive::cups();
    // The home manager waits for the award from its own routine. Three cups drop (0.3 s), wait
    // (0.5 s) and fly in 0.1 s apart, each arriving 0.5 s after it leaves: at 1.33 s one has arrived.
    const engine::Coroutine award = Main::Instance->StartCoroutine(podium->AddCups(3));
    Frames(80);
    ASSERT_TRUE(award.IsRunning());
    EXPECT_EQ(PlayerArchive::cups(), cupsBefore + 3);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 3);
    EXPECT_EQ(podium->uiCircle()->circleProgress()->text(), "1/20") << "the first cup has arrived";
    // A Ref, not a raw pointer, so it can still be tested after the podium is destroyed; it then
    // reads as empty.
    const engine::Ref<engine::GameObject> ring = podium->uiCircle()->uiGo();
    // The routine was started on Main and not on the podium, so the task itself has to notice that
    // its podium is gone and end.
    engine::Destroy(podium->gameObject());
    Frames(60);
    EXPECT_FALSE(award.IsRunning()) << "the award ends with its podium";
    EXPECT_EQ(CupHelper::instance.get(), nullptr);
    EXPECT_FALSE(ring) << "the meter ring goes with the podium";
    EXPECT_EQ(PlayerArchive::cups(), cupsBefore + 3);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 3);
}

TEST_F(CupPodiumTest, TheTrophySinksWhenTheCoinRoundEntryAppears) {
    GRHomePlus* plus = Rules()->homePlus.get();
    ASSERT_NE(plus, nullptr) << "the home scene's plug-in";
    ASSERT_NE(plus->toBattleCoinObj.get(), nullptr);
    // Hidden beforehand, so that the entry seen later must come from ShowBounsCoin. A meter of 19
    // falls one short of full, and 20 fills it.
    plus->toBattleCoinObj->SetActive(false);
    SetMeter(19);
    plus->ShowBounsCoin();
    Frames(1);
    EXPECT_FALSE(Trophy()->GetCurrentAnimatorStateInfo(0).IsName("Animation_jiangbeixiachen"));
    SetMeter(20);
    plus->ShowBounsCoin();
    Frames(1);
    EXPECT_TRUE(plus->toBattleCoinObj->activeSelf());
    EXPECT_TRUE(Trophy()->GetCurrentAnimatorStateInfo(0).IsName("Animation_jiangbeixiachen"));
}

TEST_F(CupPodiumTest, WithoutTheBundleLoaderThePodiumReadsItsTemplatesFromTheAssets) {
    LogCapture log;
    const engine::Ref<Framework::ResourceManager> loader = Framework::ResourceManager::instance;
    // The loader is static and shared, so it is kept aside. It stays null through the
    // instantiation and the first frame, so the podium has to start without it, and it is put back
    // before the podium is checked.
    Framework::ResourceManager::instance = nullptr;
    const std::shared_ptr<const engine::Prefab> shipped = engine::Assets::LoadPrefab(std::string(kCups) + "CupPodium");
    ASSERT_NE(shipped, nullptr);
    CupHelper* bare = engine::Instantiate(*shipped)->GetComponent<CupHelper>();
    Frames(1);
    Framework::ResourceManager::instance = loader;
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(Shown(bare->scoreGo()), std::to_string(PlayerArchive::cups()));
    ASSERT_NE(bare->uiCircle(), nullptr);
    ExpectNoErrorFrom(log, "CupHelper");
    ExpectNoErrorFrom(log, "UICupCircle");
}

TEST_F(CupPodiumTest, APodiumWithoutItsPartsSaysWhatIsMissingAndStillStoresAnAward) {
    LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("BarePodium");
    CupHelper* broken = bare->AddComponent<CupHelper>();
    Frames(1);
    for (const char* missing : {"ScoreParent", "CupPont_1", "CupPont_5", "jangbei", "uiBottom"}) {
        EXPECT_TRUE(log.Contains(missing)) << missing;
    }
    ASSERT_NE(broken->uiCircle(), nullptr) << "the ring stands at the podium itself";
    EXPECT_EQ(broken->uiCircle()->uiGo()->transform()->position(), bare->transform()->position());
    SetMeter(0);
    SetDouble(false);
    const int cupsBefore = PlayerArchive::cups();
    // With no cup points or trophy to animate, the award still stores 3 cups, moves the meter by 3
    // and updates the score.
    ASSERT_TRUE(RunToEnd(*broken, broken->AddCups(3), [] {}));
    // Called only to see that it returns when there is no trophy.
    broken->PlayCupsDown();
    EXPECT_EQ(PlayerArchive::cups(), cupsBefore + 3);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 3);
    EXPECT_EQ(Shown(broken->scoreGo()), std::to_string(PlayerArchive::cups()));
}

} // namespace
} // namespace Zor
