#include "NameScreensFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRole.h"
#include "fighters/role/Player.h"
#include "game/cameras/CameraMng.h"

#include "tests/support/KnockOff.h"

#include "engine/render/components/Camera.h"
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
        ASSERT_NE(ToSecondFight(atHome), nullptr);
        ASSERT_NE(Panel(), nullptr);
        ColourSlots();
        ASSERT_FALSE(SelfLanded());
    }
    // A named opponent of the user.
    static Role* Rival() {
        for (Role* role : Named()) {
            if (role != Self()) {
                return role;
            }
        }
        return nullptr;
    }
    void UntilSelfLanded() { ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0); }
    // Where the label stands on the screen against where the user's camera sees its fighter's name point.
    static float LabelOffset(const Role& role) {
        const engine::Camera* camera = CameraMng::SelfCamera();
        const engine::Text* label = Panel()->LabelOf(&role);
        if (!camera || !label) {
            return INFINITY;
        }
        const glm::vec2 seen(camera->WorldToScreenPoint(role.nameUIPos()));
        return glm::distance(seen, glm::vec2(label->transform()->position()));
    }
};

TEST_F(NamePanelTest, LabelsWaitForTheUsersLandingThenShowInTheirSlotsColours) {
    ToDroppingFight();
    const std::vector<Role*> named = Named();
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
        EXPECT_EQ(label->color, role->GetPlayer()->playerColor) << role->roleName;
    }
}

TEST_F(NamePanelTest, TheComputerFightersLabelsTakeTheirNamesFromTheGamesLanguage) {
    for (ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        Reinstall(7);
        ToDroppingFight([language] { SetGameLanguage(language); });
        UntilSelfLanded();
        // The tables as this run loaded them.
        const std::vector<std::string>& names = language == ELanguageType::Ch
                                                    ? StaticData::SDRandomNameConfigZh::GetData("1")->names
                                                    : StaticData::SDRandomNameConfigEn::GetData("1")->names;
        int computers = 0;
        for (Role* role : Named()) {
            if (role == Self() || (role->sdRole && !role->sdRole->fixedName.empty())) {
                continue;
            }
            ++computers;
            EXPECT_NE(std::find(names.begin(), names.end(), role->roleName), names.end()) << role->roleName;
            const engine::Text* label = Panel()->LabelOf(role);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), role->roleName);
        }
        EXPECT_GE(computers, 1) << "the fight has computer fighters with drawn names";
    }
}

TEST_F(NamePanelTest, LabelsFollowTheirFightersOnTheScreen) {
    ToDroppingFight();
    UntilSelfLanded();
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
    EXPECT_GT(glm::distance(before, after), 5.0f);
    for (const Role* role : Named()) {
        if (InPlay(*role)) {
            EXPECT_LT(LabelOffset(*role), 2.0f) << role->roleName;
        }
    }
}

TEST_F(NamePanelTest, AFightersLabelGoesAtItsDeathAndTheOthersStay) {
    ToDroppingFight();
    UntilSelfLanded();
    Role* self = Self();
    engine::Ref<Role> rival = Rival();
    ASSERT_TRUE(rival);
    const engine::Ref<engine::Text> label = Panel()->LabelOf(rival.get());
    ASSERT_TRUE(label);
    // Once it stands on the arena (no hit reaches a fighter dropping in), knocked off the way the
    // user's hits knock fighters off, it falls to its death.
    ASSERT_GE(FramesUntil([&rival] { return !rival || rival->IsDead; }, kRoundFrames,
                          [&rival, self](int frame) {
                              if (rival && frame % 60 == 0 && InPlay(*rival) && !rival->isLeafing) {
                                  tests::KnockOff(*rival, self, ArenaCentre());
                              }
                          }),
              0);
    Frames(1);
    EXPECT_FALSE(label) << "the label is destroyed with the fighter's death";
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
    Panel()->HideName(self);
    UntilSelfLanded();
    EXPECT_FALSE(Shown(Panel()->LabelOf(self))) << "the landing shows every label but a held one";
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
    rival->OnDie();
    EXPECT_EQ(Panel()->LabelOf(rival), nullptr);
    Panel()->ActiveName(rival);
    Panel()->ActiveAll();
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
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), "Again");
}

TEST_F(NamePanelTest, TheDefenceRingStandsFullAtTheLandingAndRefillsAfterEachShield) {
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
    ASSERT_GE(FramesUntil([self] { return !self->inDefense; }, kRoundFrames), 0);
    Frames(1);
    float last = ring->fillAmount;
    EXPECT_LT(last, 0.2f) << "the cooldown starts empty";
    int rises = 0;
    for (int i = 0; i < 60 * 30 && ring->fillAmount < 0.99f; ++i) {
        Frames(1);
        EXPECT_GE(ring->fillAmount, last);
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
    Panel()->HideName(self);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    EXPECT_EQ(Panel()->LabelOf(self), nullptr);
    // Calls into a closed panel change nothing and break nothing.
    Panel()->ActiveAll();
    Panel()->UpdateDefenseFillImage(self, 0.5f);
    Panel()->RmeoveName(self);
}

} // namespace
} // namespace Zor
