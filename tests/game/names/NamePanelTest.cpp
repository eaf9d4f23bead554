/*
 * Checks the names over the fighters and the user's defence ring by playing real rounds and
 * comparing the panel's widgets with the fighters, their slots and the camera. The tests bring up
 * a fight whose fighters are still dropping in, mostly run frames until the user lands, then
 * place, steer, hit or kill fighters directly. They read the result back by asking the panel for a
 * fighter's label or ring, which is null when it has none. A death, a replaced label or the
 * battle's end makes earlier pointers stale, so the order of the steps matters.
 */
#include "NameScreensFixture.h"
#include "tests/game/PortraitScreen.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRole.h"
#include "fighters/role/Player.h"
#include "fighters/ragdoll/APRController.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIController.h"
#include "game/cameras/CameraMng.h"

#include "tests/support/KnockOff.h"

#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasElement.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Zor {
namespace {

class NamePanelTest : public NameScreensFixture {
protected:
    // The text lookup outlives the run: the next test starts in the start scene's language again.
    void TearDown() override {
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
        NameScreensFixture::TearDown();
    }
    // An arena battle after the tutorial's, its fighters still dropping in, the slots coloured.
    void ToDroppingFight(const std::function<void()>& atHome = {}) {
        // The callback is handed on to run at home, before the fight loads; tests use it for what
        // the fight must find already set, such as the language or the defence.
        ASSERT_NE(ToSecondFight(atHome), nullptr);
        ASSERT_NE(Panel(), nullptr);
        ColourSlots();
        // Tests that look at hidden labels need the landing still ahead, so a fight that has gone
        // too far fails here.
        ASSERT_FALSE(SelfLanded());
    }
    // A named opponent of the user.
    static Role* Rival() {
        // Takes the first one in the spawning list's order and gives null if the user is alone, so
        // callers check the result.
        for (Role* role : Named()) {
            if (role != Self()) {
                return role;
            }
        }
        return nullptr;
    }
    // The wait gives a negative number when the landing does not come within kRoundFrames.
    void UntilSelfLanded() { ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0); }
    // Moves the fighter across the ground so that the user's camera sees its name point at the window's
    // pixel; false when that pixel's line of sight never comes down to the name point's height.
    static bool StandSeenAt(Role& role, glm::vec2 pixel) {
        const engine::Camera* camera = CameraMng::SelfCamera();
        if (!camera) {
            return false;
        }
        const glm::vec3 name = role.nameUIPos();
        // The same pixel at the near and the far clip plane gives both ends of its line of sight.
        const glm::vec3 near = camera->ScreenToWorldPoint(glm::vec3(pixel, camera->nearClipPlane));
        const glm::vec3 far = camera->ScreenToWorldPoint(glm::vec3(pixel, camera->farClipPlane));
        // The share of the way along that line at which it reaches the name's height. From y 10
        // down to y -90 with the name at y 2, it is (2 - 10) / (-90 - 10) = 0.08.
        const float t = (name.y - near.y) / (far.y - near.y);
        // Written as a negation so that a level line of sight fails as well: its division gives
        // infinity or NaN, and NaN fails every comparison.
        if (!(t > 0 && t < 1)) {
            return false;
        }
        const glm::vec3 shift = near + t * (far - near) - name;
        // SetPosition gets the root's place plus the shift, which keeps the distance between root
        // and name point. Only x and z are moved; the height already matches by the choice of t.
        role.apr->SetPosition(RootOf(role) + glm::vec3(shift.x, 0, shift.z));
        // Leftover speed would carry the fighter off the chosen pixel in the next frame.
        role.apr->SetAllVelocityZero();
        return true;
    }
    // The whole label is drawn: shown, not faded out and cut by no mask.
    static bool DrawnWhole(const engine::Text& label) {
        if (!label.gameObject()->activeInHierarchy()) {
            return false;
        }
        const engine::Canvas* canvas = label.gameObject()->GetComponentInParent<engine::Canvas>();
        std::vector<engine::CanvasElement> elements;
        // An active label can still be missing from what the canvas draws, or be drawn with no
        // opacity, so the drawn elements are asked and not the object.
        canvas->CollectElements(elements);
        const auto drawn = std::find_if(elements.begin(), elements.end(),
                                        [&label](const engine::CanvasElement& e) { return e.graphic == &label; });
        if (drawn == elements.end() || drawn->alpha <= 0) {
            return false;
        }
        const engine::Rect box = label.rectTransform()->WorldRect();
        // The overlap equals the box only if the mask holds all of it. A box from 0 to 100 under a
        // mask starting at 20 overlaps from 20 to 100 and counts as cut.
        return !drawn->clipped || drawn->clip.Intersect(box) == box;
    }
    // Where the label stands on the screen against where the user's camera sees its fighter's name point.
    static float LabelOffset(const Role& role) {
        const engine::Camera* camera = CameraMng::SelfCamera();
        const engine::Text* label = Panel()->LabelOf(&role);
        if (!camera || !label) {
            // Infinity makes a check for a small offset fail, where a missing label or camera
            // would otherwise be dereferenced.
            return INFINITY;
        }
        const glm::vec2 seen(camera->WorldToScreenPoint(role.nameUIPos()));
        // The label's position is compared with a screen point directly, so this holds only while
        // the canvas measures in window pixels.
        return glm::distance(seen, glm::vec2(label->transform()->position()));
    }
};

TEST_F(NamePanelTest, LabelsWaitForTheUsersLandingThenShowInTheirSlotsColours) {
    ToDroppingFight();
    const std::vector<Role*> named = Named();
    // With fewer than two names the loops would say nothing about the opponents' labels.
    ASSERT_GE(named.size(), 2u);
    for (const Role* role : named) {
        const engine::Text* label = Panel()->LabelOf(role);
        ASSERT_NE(label, nullptr) << role->roleName;
        EXPECT_EQ(label->text(), role->roleName);
        EXPECT_FALSE(Shown(label)) << "before the user lands: " << role->roleName;
    }
    UntilSelfLanded();
    for (const Role* role : named) {
        const engine::Text* label = Panel()->LabelOf(role);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(Shown(label)) << role->roleName;
        // The slots were coloured during the drop, so this is the slot's colour and not one fixed
        // earlier. Slots past the fixture's four colours keep their own and are compared the same
        // way.
        EXPECT_EQ(label->color, role->GetPlayer()->playerColor) << role->roleName;
    }
}

TEST_F(NamePanelTest, TheComputerFightersLabelsTakeTheirNamesFromTheGamesLanguage) {
    for (ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Starts over for each language, since the fighters of the previous pass already have
        // their names.
        Reinstall(7);
        // The language is set at home because the names are drawn for the coming fight; setting it
        // later would leave them in the old language.
        ToDroppingFight([language] { SetGameLanguage(language); });
        UntilSelfLanded();
        // The tables as this run loaded them.
        const std::vector<std::string>& names = language == ELanguageType::Ch
                                                    ? StaticData::SDRandomNameConfigZh::GetData("1")->names
                                                    : StaticData::SDRandomNameConfigEn::GetData("1")->names;
        int computers = 0;
        for (Role* role : Named()) {
            // The user's own name and a role's fixed name do not come from the random tables, so
            // they are left out.
            if (role == Self() || (role->sdRole && !role->sdRole->fixedName.empty())) {
                continue;
            }
            ++computers;
            EXPECT_NE(std::find(names.begin(), names.end(), role->roleName), names.end()) << role->roleName;
            const engine::Text* label = Panel()->LabelOf(role);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), role->roleName);
        }
        // Without this, a fight in which the loop skipped everyone would pass.
        EXPECT_GE(computers, 1) << "the fight has computer fighters with drawn names";
    }
}

TEST_F(NamePanelTest, LabelsFollowTheirFightersOnTheScreen) {
    ToDroppingFight();
    UntilSelfLanded();
    // Gives the labels time to catch up with their fighters after the landing before the offset is
    // measured.
    Frames(2);
    Role* self = Self();
    EXPECT_LT(LabelOffset(*self), 2.0f);
    // Steered across the arena, the user's fighter takes its label along.
    const glm::vec2 before(Panel()->LabelOf(self)->transform()->position());
    HoldKeys(1, 0);
    Frames(90);
    HoldKeys(0, 0);
    Frames(1);
    const glm::vec2 after(Panel()->LabelOf(self)->transform()->position());
    // The label must travel more than twice the 2 pixels allowed as offset, so one that stands
    // still cannot pass as following.
    EXPECT_GT(glm::distance(before, after), 5.0f);
    for (const Role* role : Named()) {
        // A fighter that is out of play has no place on the arena to compare with.
        if (InPlay(*role)) {
            EXPECT_LT(LabelOffset(*role), 2.0f) << role->roleName;
        }
    }
}

// Near rivals' heads stand high on the screen, over the HUDs' band at the top: their names show there,
// except where one would cover a counter: the fight's fighter count in the top left corner, the coin
// round's clock at the top middle.
TEST_F(NamePanelTest, ANameHighOnTheScreenShowsUnlessItWouldCoverACounter) {
    PortraitScreen portrait;
    struct Round {
        GameType type;
        int32_t hud;
        const char* counter;
        // Within the top 170 pixels of the 960-high window: beside the counter, and over it.
        glm::vec2 beside;
        glm::vec2 over;
    };
    // The pixels count upwards from the bottom: 860 lies 100 below the top edge of the 960-high
    // window, and 900 lies 60 below it.
    const Round rounds[] = {
        {GameType::NormalFight, Framework::BattleUI, "TopLeftBg", {430, 860}, {110, 900}},
        {GameType::BonusCoin, Framework::BattleCoinUI, "CountdownHolder", {470, 860}, {270, 890}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.counter);
        if (round.type == GameType::NormalFight) {
            ToDroppingFight();
        } else {
            ASSERT_NE(Boot(), nullptr);
            ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
            // Set on the running fight's config before it ends, because the end of the round leads
            // on to the type named there.
            MainObject()->curGameConfig->nextType = GameType::BonusCoin;
            EndGame();
            ASSERT_GE(UntilStarted(GameType::BonusCoin), 0);
        }
        // Fighters still dropping in would move away from the spot they are about to be given.
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        std::vector<Role*> rivals;
        for (Role* role : Named()) {
            if (role != Self() && InPlay(*role)) {
                rivals.push_back(role);
            }
        }
        // One rival stands beside the counter and another over it, so both cases are judged in the
        // same frame.
        ASSERT_GE(rivals.size(), 2u);
        const Framework::UIController* hud = Screens()->Find(round.hud);
        engine::GameObject* view = hud ? hud->view() : nullptr;
        engine::Transform* found = view ? view->transform()->Find(round.counter) : nullptr;
        ASSERT_TRUE(found && found->gameObject()->activeInHierarchy()) << "the counter is on screen";
        const engine::Rect counterBox = found->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
        const glm::vec2 pixels[] = {round.beside, round.over};
        for (size_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(StandSeenAt(*rivals[i], pixels[i]));
        }
        // One frame lets the panel move its labels; more would give the rivals time to walk away
        // from their pixels.
        Frames(1);
        for (size_t i = 0; i < 2; ++i) {
            const bool over = i == 1;
            SCOPED_TRACE(over ? "over the counter" : "beside the counter");
            const Role& rival = *rivals[i];
            const glm::vec2 seen(CameraMng::SelfCamera()->WorldToScreenPoint(rival.nameUIPos()));
            // The frame may have moved the fighter a little, so its place is measured again before
            // the label is judged by it.
            ASSERT_LT(glm::distance(seen, pixels[i]), 12.0f) << "the name point is seen at " << seen.x << ", "
                                                             << seen.y;
            // Ties the chosen pixels to the real layout: the first must lie outside the counter's
            // box and the second inside, or the label check would prove nothing.
            ASSERT_EQ(counterBox.Contains(seen), over);
            const engine::Text* label = Panel()->LabelOf(&rival);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(DrawnWhole(*label), !over);
        }
    }
}

TEST_F(NamePanelTest, AFightersLabelGoesAtItsDeathAndTheOthersStay) {
    ToDroppingFight();
    UntilSelfLanded();
    Role* self = Self();
    // A Ref turns false when its object is destroyed, which can happen to both the rival and the
    // label during the wait.
    engine::Ref<Role> rival = Rival();
    ASSERT_TRUE(rival);
    const engine::Ref<engine::Text> label = Panel()->LabelOf(rival.get());
    ASSERT_TRUE(label);
    // Once it stands on the arena (no hit reaches a fighter dropping in), knocked off the way the
    // user's hits knock fighters off, it falls to its death.
    ASSERT_GE(FramesUntil([&rival] { return !rival || rival->IsDead; }, kRoundFrames,
                          [&rival, self](int frame) {
                              // A hit comes at most once in 60 frames, and not while the rival is
                              // dropping in, so each has time to take effect.
                              if (rival && frame % 60 == 0 && InPlay(*rival) && !rival->isLeafing) {
                                  tests::KnockOff(*rival, self, ArenaCentre());
                              }
                          }),
              0);
    Frames(1);
    EXPECT_FALSE(label) << "the label is destroyed with the fighter's death";
    // A dead fighter may still exist for a while; then the panel must have forgotten it too.
    if (rival) {
        EXPECT_EQ(Panel()->LabelOf(rival.get()), nullptr);
    }
    // The last rival's death ends the battle, which closes the panel with every label.
    const bool battleGoesOn = Screens()->Find(Framework::UINamePanel)->isShown();
    for (const Role* role : Named()) {
        if (battleGoesOn && !role->IsDead) {
            EXPECT_NE(Panel()->LabelOf(role), nullptr) << role->roleName << " lives and keeps its label";
        }
    }
}

TEST_F(NamePanelTest, AGuidesHoldKeepsTheUsersLabelHiddenThroughTheLandingUntilReleased) {
    ToDroppingFight();
    Role* self = Self();
    // The hold is placed before the landing, which is the moment that shows the labels.
    Panel()->HideName(self);
    UntilSelfLanded();
    EXPECT_FALSE(Shown(Panel()->LabelOf(self))) << "the landing shows every label but a held one";
    // Showing all labels does not lift a hold either; ActiveName for that fighter does.
    Panel()->ActiveAll();
    EXPECT_FALSE(Shown(Panel()->LabelOf(self)));
    Panel()->ActiveName(self);
    EXPECT_TRUE(Shown(Panel()->LabelOf(self)));
}

TEST_F(NamePanelTest, AHeldLabelOfAFighterThatDiesIsGoneAndItsReleaseChangesNothing) {
    ToDroppingFight();
    UntilSelfLanded();
    Role* self = Self();
    Role* rival = Rival();
    ASSERT_NE(rival, nullptr);
    Panel()->HideName(rival);
    // Called directly, with no frame run in between, so the label must go within the call itself.
    rival->OnDie();
    EXPECT_EQ(Panel()->LabelOf(rival), nullptr);
    Panel()->ActiveName(rival);
    Panel()->ActiveAll();
    // Neither the release nor showing all may bring a label back. This is the last use of the
    // rival, before frames run that could remove it.
    EXPECT_EQ(Panel()->LabelOf(rival), nullptr);
    Frames(2);
    EXPECT_TRUE(Shown(Panel()->LabelOf(self)));
}

TEST_F(NamePanelTest, ASecondLabelForOneFighterReplacesTheFirst) {
    ToDroppingFight();
    Role* self = Self();
    const engine::Text* first = Panel()->LabelOf(self);
    Panel()->InitName(self, "Again");
    const engine::Text* second = Panel()->LabelOf(self);
    ASSERT_NE(second, nullptr);
    // Only the addresses are compared; the first label is not read after its replacement.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), "Again");
}

TEST_F(NamePanelTest, TheDefenceRingStandsFullAtTheLandingAndRefillsAfterEachShield) {
    // The defence is granted at home, so the fight starts with it and the panel has a ring to
    // show.
    ToDroppingFight([] { PlayerArchive::SetDefense(); });
    Role* self = Self();
    EXPECT_FALSE(Shown(Panel()->RingOf(self))) << "the ring waits for the landing";
    UntilSelfLanded();
    const engine::Image* ring = Panel()->RingOf(self);
    ASSERT_TRUE(Shown(ring));
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    for (const Role* role : Named()) {
        if (role != self) {
            EXPECT_FALSE(Shown(Panel()->RingOf(role))) << "only the user's fighter has a ring";
        }
    }
    self->TryStartDefense();
    ASSERT_TRUE(self->inDefense);
    // The refill is measured from the end of the shield, so the wait runs until inDefense falls
    // back to false.
    ASSERT_GE(FramesUntil([self] { return !self->inDefense; }, kRoundFrames), 0);
    Frames(1);
    float last = ring->fillAmount;
    EXPECT_LT(last, 0.2f) << "the cooldown starts empty";
    int rises = 0;
    // Stops when the ring is nearly full or after 1800 frames, so a ring that does not fill ends
    // in a failed check and not in an endless loop.
    for (int i = 0; i < 60 * 30 && ring->fillAmount < 0.99f; ++i) {
        Frames(1);
        EXPECT_GE(ring->fillAmount, last);
        // The comparison adds 1 for a frame in which the ring grew; a ring that jumped from empty
        // to full would count a single rise.
        rises += ring->fillAmount > last;
        last = ring->fillAmount;
    }
    EXPECT_GT(rises, 10) << "the ring fills step by step";
    EXPECT_GE(ring->fillAmount, 0.99f);
    Panel()->HideDefenseFileImage(self);
    EXPECT_FALSE(Shown(ring));
    EXPECT_FLOAT_EQ(ring->fillAmount, 0);
}

TEST_F(NamePanelTest, TheBattlesEndClosesThePanelAndForgetsItsLabels) {
    ToDroppingFight();
    UntilSelfLanded();
    Role* self = Self();
    // Leaves a hold in place at the end of the battle, so closing has to cope with a held label as
    // well.
    Panel()->HideName(self);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    // The fighter belongs to a round that is over, so from here on its pointer is passed to the
    // panel but not read by the test.
    EXPECT_EQ(Panel()->LabelOf(self), nullptr);
    // Calls into a closed panel change nothing and break nothing.
    Panel()->ActiveAll();
    Panel()->UpdateDefenseFillImage(self, 0.5f);
    Panel()->RmeoveName(self);
}

} // namespace
} // namespace Zor
