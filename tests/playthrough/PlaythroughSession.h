#pragma once

#include "PlaythroughFixture.h"

#include "ai/animals/WildAnimalAI.h"
#include "ai/controller/RoleAI.h"
#include "data/archives/DressArchive.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/WeaponArchives.h"
#include "game/MapManager.h"
#include "game/arena/ShrinkCircleHandler.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/home/HomeMgr.h"
#include "game/home/basketball/BallTriggeer.h"
#include "game/home/basketball/BasketballCourt.h"
#include "game/rules/GameRuleMng.h"

#include "engine/ui/events/EventSystem.h"

#include <string>
#include <vector>

namespace Zor {

// The steps of one player's session, each played only through the game's input and each checking
// what it spends and earns against what the screens showed.
class PlaythroughSession : public PlaythroughFixture {
protected:
    static constexpr glm::vec3 kMainStage{8.5f, 0, 0};
    static constexpr glm::vec3 kSpearStand{10.4f, 0, -8};
    static constexpr glm::vec3 kBattleCardZone{-9.5f, 0, -6};
    static constexpr glm::vec3 kSofaSpot{0, 0, 16.2f};
    static constexpr glm::vec3 kBridgePlot{-15.6f, 0, -6};
    static constexpr glm::vec3 kCourtPlot{-25.2f, 0, -6};
    static constexpr glm::vec3 kThrowSpot{-33.2f, 0, -4};
    static constexpr glm::vec3 kClosetZone{11, 0, 29.4f};
    static constexpr glm::vec3 kCoinRoundPad{-5.5f, 0, -10};
    // A player tired of a brawl that nobody loses walks off the edge after this long.
    static constexpr int kBrawlFrames = 60 * 60;
    // A fighting player stands and lets its weapon swing this close to an enemy.
    static constexpr float kReach = 1.5f;
    // A fighting player turns back toward the arena's middle this close to its edge.
    static constexpr float kEdgeKeep = 2.5f;
    // How far a player steps back from a wolf just stunned before walking into it again.
    static constexpr float kAwayFromTheWolf = 3;
    static inline const std::string kWeaponPanel = "UIWeaponItemPanel(Clone)/Bottom/";
    static inline const std::string kWeaponPanelClose = kWeaponPanel + "Title/Button";
    static inline const std::string kSpeedUp = kWeaponPanel + "Unlocking/OneBtn/GoldSpeedUp";
    static inline const std::string kCards = "UIBattleCard(Clone)/Content/ScrollView/Viewport/Content";
    static inline const std::string kDetail = "UIWeaponDetail(Clone)/Bottom/";
    static inline const std::string kTalent = "GetRandomProperty(Clone)/Content/Try";
    static inline const std::string kSettings = "UISetting(Clone)/";

    void Wait(int frames) {
        PlayUntil([] { return false; }, frames);
    }

    static bool SelfWon() {
        const Main* main = Main::Instance.get();
        return main && main->gameRuleMng && main->gameRuleMng->isSelfWin;
    }

    // A fight from its start: the keys steer through the nearest enemy away from the arena's middle
    // and stop within reach of it (the weapon swings, the hits throw it toward the edge), and back
    // toward the middle when the fighter nears the edge itself, until the fight is over; then the
    // landing at home, where the player takes the result and the new grade it may bring.
    // A player in a hurry walks off the arena's edge at once instead.
    void PlayFightAndLandHome(const std::string& what, bool hurry = false) {
        Trace(what + " at " + Where() + " in " + engine::SceneManager::GetActiveSceneName());
        int frames = 0;
        const bool over = PlayUntil(
            [this, hurry, &frames] {
                // The winner's ring opens after a while; the player walks off it to leave the arena.
                if (hurry || SelfWon() || ++frames > kBrawlFrames) {
                    SteerTowards(kBeyondTheEdge);
                } else if (OutsideTheComingCircle()) {
                    SteerTowards(Main::Instance->mapMng->shrinkHandler->targetCenterPoint());
                } else if (NearTheEdge()) {
                    SteerTowards(Main::Instance->mapMng->centerPoint->position());
                } else {
                    SteerPast(NearestEnemy());
                }
                return !Started(GameType::NormalFight);
            },
            60 * 120);
        ReleaseKeys();
        Trace(what + " over at " + Where());
        ASSERT_TRUE(over) << what << " did not end";
        LandAndTakeTheResult(what);
        ASSERT_FALSE(HasFatalFailure());
        if (Shown(Framework::GetGrade)) {
            Wait(60);
            ASSERT_TRUE(TapAt("GetGrade(Clone)/Button")) << ButtonsOn(Framework::GetGrade);
            Wait(30);
        }
        Trace("landed at " + Where());
    }

    // The ring of a shrinking circle shows and the user's fighter stands outside it, or within kEdgeKeep
    // of its line: a player walks in before the floor goes.
    static bool OutsideTheComingCircle() {
        const MapManager* map = Main::Instance->mapMng.get();
        const Role* self = Self();
        return self && self->rCurPosRoot && map && map->shrinkHandler && map->shrinkHandler->shrinking() &&
               map->IsPointOutShrinking(self->rCurPosRoot->position(), -kEdgeKeep);
    }

    // The user's fighter stands within kEdgeKeep of the arena's edge.
    static bool NearTheEdge() {
        const MapManager* map = Main::Instance->mapMng.get();
        const Role* self = Self();
        return self && self->rCurPosRoot && map && map->centerPoint &&
               map->GetMinEdgeDistance(self->rCurPosRoot->position()) < kEdgeKeep;
    }

    // A metre past the enemy on the line from the arena's middle, so that the run ends in a shove
    // outward, until the fighter is within reach of it, where the keys go and the weapon swings at it;
    // no enemy lets the keys go.
    void SteerPast(const Role* enemy) {
        const MapManager* map = Main::Instance->mapMng.get();
        if (!enemy || !enemy->rCurPosRoot || !map || !map->centerPoint) {
            SteerTowards(enemy);
            return;
        }
        const glm::vec3 at = enemy->rCurPosRoot->position();
        glm::vec3 out = at - map->centerPoint->position();
        out.y = 0;
        if (Within(at, kReach)) {
            ReleaseKeys();
            return;
        }
        SteerTowards(glm::length(out) > 0.01f ? at + glm::normalize(out) : at);
    }

    // A fight of enough cups brings a wolf: the player's fighter lands, runs into it until the hits stun
    // it, stays against it until it takes the wolf over, rides it to the arena's middle for the control
    // time, and, put down in front of it again, stands and is hunted and bitten.
    void MeetTheWolf() {
        ASSERT_TRUE(PlayUntil([] { return Self() && !Self()->isLeafing; })) << "the fighter never landed";
        const engine::Ref<Role> fighter = Self();
        const std::vector<engine::Ref<Role>>& wolves = Main::Instance->gameResMng->wildAnimals;
        ASSERT_FALSE(wolves.empty()) << "no wolf in a fight with " << PlayerArchive::cups() << " cups";
        const engine::Ref<Role> wolf = wolves.front();
        const auto mind = [&wolf] {
            return wolf && wolf->rAI ? dynamic_cast<const WildAnimalAI*>(wolf->rAI->curHandler.get())
                                     : nullptr;
        };
        ASSERT_TRUE(PlayUntil([&wolf] { return !wolf || !wolf->isLeafing; })) << "the wolf never landed";
        ASSERT_TRUE(wolf && fighter) << "the wolf or the fighter left the fight";
        Trace("wolf at " + WhereIs(*wolf));
        PlayUntil(
            [&] {
                SteerTowards(wolf.get());
                return !wolf || !fighter || !wolf->rCurPosRoot || wolf->IsOutside || wolf->halo;
            },
            60 * 40);
        // A wolf that landed by the edge may be swatted off by the rescue hand, or shoved off by the
        // fighters, before the player gets to it: this fight then has no wolf to meet.
        if (!wolf || !fighter || !wolf->halo) {
            Trace("the wolf was gone before its stun");
            return;
        }
        Trace("wolf stunned at " + WhereIs(*wolf));
        // The fighter was against the wolf when the stun came: a player steps back and walks into it
        // again, which starts the take-over, and stays against it.
        const auto gap = [&] {
            glm::vec3 way = wolf->rCurPosRoot->position() - Self()->rCurPosRoot->position();
            way.y = 0;
            return way;
        };
        PlayUntil(
            [&] {
                if (!wolf || !wolf->rCurPosRoot || glm::length(gap()) > kAwayFromTheWolf) {
                    return true;
                }
                SteerTowards(Self()->rCurPosRoot->position() - gap());
                return false;
            },
            60);
        PlayUntil(
            [&] {
                if (!wolf || !wolf->rCurPosRoot || wolf->controlledByPlayer) {
                    return true;
                }
                SteerTowards(wolf.get());
                return false;
            },
            60 * 5);
        // Whoever stays against the stunned wolf first takes it over; a computer fighter may be first.
        if (!wolf || Self() != wolf.get()) {
            Trace(std::string("the wolf was ") +
                  (wolf && wolf->controlledByPlayer ? "taken by another fighter" : "not taken"));
            return;
        }
        Trace("riding the wolf at " + Where());
        const glm::vec3 middle = Main::Instance->mapMng->centerPoint->position();
        ASSERT_TRUE(PlayUntil(
            [&] {
                SteerTowards(middle);
                return !wolf || !fighter || Self() == fighter.get();
            },
            60 * 15))
            << "the ride never ended";
        ReleaseKeys();
        ASSERT_TRUE(wolf && fighter && Self() == fighter.get()) << "the fighter did not get off the wolf";
        Trace("off the wolf at " + Where());
        ASSERT_TRUE(PlayUntil(
            [&] { return !wolf || (mind() && mind()->curState == WildAnimalAI::State::Trace); }, 60 * 5))
            << "the wolf never hunted";
        Trace("hunted by the wolf at " + Where());
        ASSERT_TRUE(PlayUntil(
            [&] { return !wolf || (mind() && mind()->curState == WildAnimalAI::State::Absorping); }, 60 * 15))
            << "the wolf's bite never took";
        ASSERT_TRUE(wolf) << "the wolf left the fight";
        Trace("bitten by the wolf at " + Where());
    }
    static std::string WhereIs(const Role& role) {
        const glm::vec3 at = role.rCurPosRoot ? role.rCurPosRoot->position() : glm::vec3(NAN);
        return std::to_string(at.x) + " " + std::to_string(at.z);
    }

    // Off the island's edge the next fight begins.
    void WalkOffToTheNextFight() {
        LeaveHome("to the next fight");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::NormalFight); })) << "no fight after home";
    }

    // The session's start: the consent dialog, the tutorial's fight played by steering at the enemies,
    // the landing at home, the walk to the main stage and its weapon panel, the walk off the island's
    // edge to the next fight and its landing, the finger's drag onto the battle cards' pad.
    void PlaySession() {
        ASSERT_NE(Launch(), nullptr);
        ASSERT_TRUE(PlayUntil([] { return engine::GameObject::Find("UIPrivacy(Clone)") != nullptr; }))
            << "a first launch with a window asks for consent";
        ASSERT_TRUE(TapAt("UIPrivacy(Clone)/Bg/Agree"));
        EXPECT_TRUE(PlayerArchive::privacy()) << "the answer is stored";

        ASSERT_TRUE(PlayUntil([] { return Started(GameType::NormalFight); }))
            << "the tutorial's fight never started";
        PlayFightAndLandHome("the tutorial's fight");
        ExpectDocumentsOnDiskMatch("after the tutorial's fight");

        ASSERT_TRUE(WalkTo(kMainStage, 0.8f)) << "the fighter never reached the main stage";
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::WeaponItemUI); }, 60 * 4))
            << "standing on the main stage opens no weapon panel";
        const std::string price = TextAt(kSpeedUp + "/Gold/Text");
        Trace("speed-up price " + price);
        const int diamonds = PlayerArchive::diamond();
        ASSERT_TRUE(TapAt(kSpeedUp)) << ButtonsOn(Framework::WeaponItemUI);
        Play();
        // A new player's few diamonds buy no speed-up: the game says so and takes nothing.
        ASSERT_LT(diamonds, std::stoi(price));
        EXPECT_EQ(PlayerArchive::diamond(), diamonds);
        EXPECT_TRUE(Shown(Framework::NoticeUI));
        ASSERT_TRUE(TapAt(kWeaponPanelClose));
        EXPECT_TRUE(PlayUntil([] { return !Shown(Framework::WeaponItemUI); }, 60 * 2)) << "the panel stays";
        ExpectDocumentsOnDiskMatch("after the weapon panel");
        ExpectTopBarShowsThePurse("after the weapon panel");

        WalkOffToTheNextFight();
        PlayFightAndLandHome("the second fight");
        ExpectDocumentsOnDiskMatch("after the second fight");
        ExpectTopBarShowsThePurse("after the second fight");

        ASSERT_TRUE(WalkTo(kBattleCardZone, 0.8f, true)) << "the fighter never reached the battle cards' pad";
        // The pad's ring fills while the fighter stands on it, then the battle cards open.
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BattleCard); }, 60 * 4))
            << "the battle cards' pad opens no cards\n"
            << ButtonsOn(Framework::CircleTipsUI);
        ExpectDocumentsOnDiskMatch("at the battle cards");
    }

    // The top bar's developer grant (on only where the start scene's debug switch shows it), taken
    // from the battle cards' screen.
    void TakeTheCupGrant(int times) {
        ASSERT_TRUE(TapAt("UIBattleCard(Clone)/Bottom/Button"));
        Wait(60);
        for (int grant = 0; grant < times; ++grant) {
            TapTheGrant(true);
            ASSERT_FALSE(HasFatalFailure());
        }
        ExpectTopBarShowsThePurse("after the grant");
        // Off the pad and back on it: the cards open again.
        ASSERT_TRUE(WalkTo(kBattleCardZone + glm::vec3(0, 0, 5), 0.8f));
        ASSERT_TRUE(WalkTo(kBattleCardZone, 0.8f, true));
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BattleCard); }, 60 * 4));
        Wait(60);
    }

    // One tap on the grant; a new grade, which the early grants always reach, shows itself and is taken.
    void TapTheGrant(bool newGrade) {
        ASSERT_TRUE(TapAt("UITop(Clone)/Container/MoreGold")) << ButtonsOn(Framework::TopUI);
        const bool graded = PlayUntil([] { return Shown(Framework::GetGrade); }, 60);
        ASSERT_TRUE(graded || !newGrade) << "the grant shows no grade";
        if (graded) {
            Wait(60);
            ASSERT_TRUE(TapAt("GetGrade(Clone)/Button")) << ButtonsOn(Framework::GetGrade);
        }
        Wait(60);
    }

    // Each battle card's free award and its extra one (behind a video), checked against what the card
    // showed: a currency's "xN" lands in the purse, any other award opens its award screen; a card
    // the cups do not reach yet gives nothing.
    void ClaimCards() {
        int index = 0;
        for (engine::GameObject* card : ChildrenOf(kCards)) {
            if (!card->activeInHierarchy()) {
                continue;
            }
            ++index;
            const std::string cups = TextOf(FindUnder(card, "Cup/Text"));
            const bool reached = !cups.empty() && PlayerArchive::cups() >= std::stoi(cups);
            for (const char* side : {"Right", "Left"}) {
                ClaimAward(card, "card " + std::to_string(index) + " " + side, side, reached);
            }
        }
        ExpectDocumentsOnDiskMatch("after the battle cards");
        ASSERT_TRUE(TapAt("UIBattleCard(Clone)/Bottom/Button"));
        Wait(60);
        ExpectTopBarShowsThePurse("after the battle cards");
    }
    void ClaimAward(engine::GameObject* card, const std::string& name, const std::string& side, bool reached) {
        const std::string shown = TextOf(FindUnder(card, side + "/Cnt"));
        const int gold = PlayerArchive::gold();
        const int diamonds = PlayerArchive::diamond();
        engine::GameObject* button = FindUnder(card, side + "/Btn");
        if (!button || !button->activeInHierarchy()) {
            return;
        }
        const std::string list = "UIBattleCard(Clone)/Content/ScrollView/Viewport";
        // A card below the list's end is brought up by a finger pushing the list up.
        for (int drags = 0; drags < 6 && !ShowsInside(button, list); ++drags) {
            DragUp(list, 300);
        }
        if (!ShowsInside(button, list)) {
            Trace(name + " stays below the list's end");
            return;
        }
        labelsShown.push_back(shown);
        if (!TapOn(button, name + " showing " + shown)) {
            return;
        }
        Wait(60);
        const int gained = PlayerArchive::gold() - gold + PlayerArchive::diamond() - diamonds;
        Trace(name + " gave " + std::to_string(gained));
        if (!reached) {
            EXPECT_EQ(gained, 0) << name;
            EXPECT_FALSE(Shown(Framework::GetAward)) << name << " is out of the cups' reach";
        } else if (!shown.empty() && shown[0] == 'x') {
            EXPECT_EQ("x" + std::to_string(gained), shown) << name;
        } else {
            EXPECT_EQ(gained, 0) << name;
            ASSERT_TRUE(Shown(Framework::GetAward)) << name << " shows no award";
        }
        if (Shown(Framework::GetAward)) {
            ASSERT_TRUE(TapAt("GetAward(Clone)/Button")) << ButtonsOn(Framework::GetAward);
            Wait(30);
        }
    }

    // On the main stage the waiting weapon's unlock is bought down with diamonds at the price the
    // panel shows, then taken.
    void UnlockTheMainStageWeapon() {
        ASSERT_TRUE(WalkTo(kBattleCardZone + glm::vec3(0, 0, 5), 0.8f));
        ASSERT_TRUE(WalkTo(kMainStage, 0.8f)) << "the fighter never reached the main stage";
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::WeaponItemUI); }, 60 * 4));
        while (TapAtPrice(kSpeedUp, kSpeedUp + "/Gold/Text")) {
            Wait(60);
        }
        ASSERT_TRUE(TapAt(kWeaponPanel + "Finish/Confirm")) << ButtonsOn(Framework::WeaponItemUI);
        // The new weapon's super skill shows itself.
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::SuperSkill); }, 60 * 2));
        Wait(60);
        ExpectDocumentsOnDiskMatch("after the unlock");
    }

    // A tap on a button that costs what its label shows, when the purse (diamonds unless told) holds
    // it; the cost is checked against the label.
    bool TapAtPrice(const std::string& button, const std::string& label, int (*purse)() = PlayerArchive::diamond) {
        const std::string price = TextAt(label);
        const int before = purse();
        if (price.empty() || before < std::stoi(price) || !TapAt(button)) {
            return false;
        }
        Wait(30);
        EXPECT_EQ(std::to_string(before - purse()), price) << button;
        return true;
    }

    // The weapon's stand opens its detail: a level bought with diamonds, the next ones with videos up
    // to the talents, a talent spun, the weapon equipped.
    void UpgradeTheWeapon() {
        ASSERT_TRUE(WalkTo(kSpearStand, 0.8f)) << "the fighter never reached the spear's stand";
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::WeaponDetail); }, 60 * 4))
            << ButtonsOn(Framework::CircleTipsUI);
        Wait(30);
        // The detail shows two buttons or three (with the video's) as the weapon's level asks.
        const auto upgrade = [] {
            const engine::GameObject* three = engine::GameObject::Find(kDetail + "Btns/ThreeUpgradeBtn");
            return kDetail + (three && three->activeInHierarchy() ? "Btns/ThreeUpgradeBtn/" : "Btns/TwoUpgradeBtn/");
        };
        ASSERT_TRUE(TapAtPrice(upgrade() + "Upgrade", upgrade() + "Upgrade/Price")) << ButtonsOn(Framework::WeaponDetail);
        Wait(30);
        // The next levels: by video where the detail offers one, else with diamonds while they last.
        for (int level = 0; level < 13; ++level) {
            if (!TapAt(upgrade() + "AdsUpgrade") && !TapAtPrice(upgrade() + "Upgrade", upgrade() + "Upgrade/Price")) {
                break;
            }
            Wait(60);
        }
        Trace("weapon at " + TextAt(kDetail + "Skin/Bar_1/Lvl"));
        ASSERT_TRUE(TapAt(kDetail + "Btns/TwoTalentBtn/Upgrade")) << ButtonsOn(Framework::WeaponDetail);
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::RandomProperty); }, 60)) << "no talent machine";
        Wait(60);
        ASSERT_TRUE(TapAtPrice(kTalent, kTalent + "/Diamond/Price")) << ButtonsOn(Framework::RandomProperty);
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::GetProperty); }, 60 * 10)) << "the spin gives no talent";
        Wait(60);
        ASSERT_TRUE(TapAt("GetProperty(Clone)/Button")) << ButtonsOn(Framework::GetProperty);
        Wait(60);
        ASSERT_TRUE(TapAt(kDetail + "Btns/TwoTalentBtn/Equip")) << ButtonsOn(Framework::WeaponDetail);
        Wait(30);
        ASSERT_TRUE(TapAt(kDetail + "Title/Button"));
        Wait(60);
        ExpectDocumentsOnDiskMatch("after the upgrades");
        ExpectTopBarShowsThePurse("after the upgrades");
    }

    // The settings' name field takes a typed name; the confirm stores it.
    void Rename(const std::string& name) {
        ASSERT_TRUE(TapAt("UITop(Clone)/Container/Setting")) << ButtonsOn(Framework::TopUI);
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::UISetting); }, 60));
        Wait(60);
        ASSERT_TRUE(TapAt(kSettings + "Bg/Item_1/InputField")) << ButtonsOn(Framework::UISetting);
        Wait(10);
        ASSERT_TRUE(TapAt(kSettings + "Panel/InputField")) << ButtonsOn(Framework::UISetting);
        // The platform's text input: the old name erased key by key (a key per byte is more than
        // enough), the new one typed.
        for (size_t key = 0; key < PlayerArchive::userName().size(); ++key) {
            engine::EventSystem::current()->SubmitKey(engine::KeyCode::Backspace);
        }
        engine::EventSystem::current()->SubmitText(name);
        Trace("typed " + name);
        Wait(10);
        ASSERT_TRUE(TapAt(kSettings + "Panel/Confirm")) << ButtonsOn(Framework::UISetting);
        Wait(30);
        EXPECT_EQ(PlayerArchive::userName(), name);
        ASSERT_TRUE(TapAt(kSettings + "Bg/Close")) << ButtonsOn(Framework::UISetting);
        Wait(60);
        ExpectDocumentsOnDiskMatch("after the rename");
    }

    // The purchase screen's confirm at the gold price it shows (every piece it sells, when told).
    void BuyOnPurchaseScreen(int32_t id, bool all = false) {
        const Framework::UIController* screen = Main::Instance->uiMgr->Find(id);
        ASSERT_TRUE(screen && screen->view()) << "screen " << id << " is not on show";
        const std::string confirm = screen->view()->name + "/Bottom/Finish/Confirm";
        const std::string close = screen->view()->name + "/Bottom/Title/Button";
        ASSERT_TRUE(TapAtPrice(confirm, confirm + "/Text", PlayerArchive::gold)) << ButtonsOn(id);
        while (all && Shown(id)) {
            Wait(30);
            if (!TapAtPrice(confirm, confirm + "/Text", PlayerArchive::gold)) {
                break;
            }
        }
        // A screen that sells more than one piece stays for the next; the player closes it.
        if (Shown(id)) {
            ASSERT_TRUE(TapAt(close)) << ButtonsOn(id);
        }
        ASSERT_TRUE(PlayUntil([id] { return !Shown(id); }, 60 * 2)) << "screen " << id << " stays";
    }

    // At the island's west end the whole bridge to the court's islet is bought, plank by plank.
    void BuyABridge() {
        ASSERT_TRUE(WalkTo(kBridgePlot, 0.8f)) << "the fighter never reached the bridge's plot, at " << Where();
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BridgeUI); }, 60 * 4)) << "no bridge, at " << Where();
        Wait(30);
        BuyOnPurchaseScreen(Framework::BridgeUI, true);
        Wait(30);
        EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 5) << "the bridge is not whole";
        ExpectDocumentsOnDiskMatch("after the bridge");
    }

    // Over the finished bridge onto the court's islet, where the court's plot is bought.
    void BuildTheCourt() {
        // The plot's screen comes up once the fighter has stood a moment on it, wherever on the plot
        // that is; the walk ends there or on the plot's middle.
        ASSERT_TRUE(WalkUntil([] { return kCourtPlot; },
                              [] { return Shown(Framework::BuildingUI) || Within(kCourtPlot, 0.8f); }, false))
            << "the fighter never reached the court's plot, at " << Where();
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BuildingUI); }, 60 * 4)) << "no court, at " << Where();
        Wait(30);
        BuyOnPurchaseScreen(Framework::BuildingUI);
        Wait(60);
        EXPECT_TRUE(HomeArchives::CheckBuilding("BasketballCourt")) << "the court is not built";
        ExpectDocumentsOnDiskMatch("after the court");
    }

    // The new court's ball, found while it lies in its place.
    static engine::Ref<BallTriggeer> CourtBall() {
        const BasketballCourt* court = BasketballCourt::instance.get();
        const engine::Transform* ball = court ? court->transform()->Find("Ball") : nullptr;
        return ball ? ball->gameObject()->GetComponent<BallTriggeer>() : nullptr;
    }

    // From a step short of the ball, the fighter walks into it, following it as it rolls, until done
    // says so; a ball that goes meanwhile leaves the fighter walking to where it last lay.
    template <class Done> bool WalkInto(const engine::Ref<BallTriggeer>& ball, const Done& done) {
        glm::vec3 last(0);
        const auto ground = [&ball, &last] {
            if (ball) {
                last = ball->transform()->position();
                last.y = 0;
            }
            return last;
        };
        glm::vec3 back = Self()->rCurPosRoot->position() - ground();
        back.y = 0;
        back = glm::length(back) > 0.1f ? glm::normalize(back) : glm::vec3(1, 0, 0);
        return WalkAroundTo(ground() + back * 2.5f) && WalkUntil(ground, done, false, 60 * 5);
    }
    // Walks to the spot; where something (the hoop's pole) stops the fighter, it steps aside and goes on.
    bool WalkAroundTo(const glm::vec3& spot) {
        for (int tries = 0; tries < 4; ++tries) {
            if (WalkTo(spot, 0.6f, false, 60 * 4)) {
                return true;
            }
            const glm::vec3 at = Self()->rCurPosRoot->position();
            const glm::vec3 way = spot - at;
            const glm::vec3 aside(-way.z, 0, way.x);
            WalkTo(at + aside / std::max(glm::length(aside), 1e-3f) * 3.0f, 0.6f, false, 60 * 2);
        }
        return false;
    }

    // The fighter picks the ball up by walking into it (unless it caught it already), carries it to
    // the court's middle, facing the hoop, and a tap on the court throws it: the finger's lift.
    void ThrowTheBall(const engine::Ref<BallTriggeer>& ball) {
        ASSERT_TRUE(ball) << "the court's ball is gone";
        const int balls = PlayerArchive::ballCnt();
        ASSERT_TRUE(ball->holding() || WalkInto(ball, [&ball] { return ball && ball->holding(); }))
            << "walking into the ball did not pick it up, at " << Where();
        ASSERT_TRUE(WalkAroundTo(kThrowSpot + glm::vec3(0, 0, -1.5f))) << "at " << Where();
        ASSERT_TRUE(WalkTo(kThrowSpot, 0.6f)) << "the fighter never stood to throw, at " << Where();
        TapTheWorld();
        const int gold = PlayerArchive::gold();
        const int score = PlayerArchive::ballScore();
        Wait(20);
        EXPECT_EQ(PlayerArchive::ballCnt(), balls - 1) << "lifting the finger threw no ball";
        // The throw lands, in the basket or not, before the next; a basket's gold shows on the top bar.
        Wait(60 * 3);
        const int paid = PlayerArchive::gold() - gold;
        Trace("the throw paid " + std::to_string(paid));
        EXPECT_EQ(paid > 0, PlayerArchive::ballScore() == score + 1) << "a basket pays, a miss does not";
        if (paid > 0) {
            EXPECT_EQ(TextAt("UITop(Clone)/Gold/Text"), "+" + std::to_string(paid));
        }
        ExpectTopBarShowsThePurse("after a throw");
    }

    // On the new court every ball is thrown; with none left, walking into the ball opens the balls'
    // screen, where the player buys more by video.
    void PlayBasketball() {
        const engine::Ref<BallTriggeer> ball = CourtBall();
        ASSERT_TRUE(ball) << "the court has no ball";
        for (int throws = 0; PlayerArchive::ballCnt() > 0 && throws < 20; ++throws) {
            ThrowTheBall(ball);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(PlayerArchive::ballCnt(), 0) << "balls left after every throw";
        // The last ball thrown may roll back into the fighter, which opens the screen as well.
        ASSERT_TRUE(Shown(Framework::BasketBallUI) ||
                    WalkInto(ball, [] { return Shown(Framework::BasketBallUI); }))
            << "the ball with none to throw opens nothing, at " << Where();
        Wait(30);
        const std::string screen = Main::Instance->uiMgr->Find(Framework::BasketBallUI)->view()->name;
        ASSERT_TRUE(TapAt(screen + "/Bottom/Finish/Ads")) << ButtonsOn(Framework::BasketBallUI);
        ASSERT_TRUE(PlayUntil([] { return !Shown(Framework::BasketBallUI); }, 60 * 4)) << "the balls' screen stays";
        EXPECT_GT(PlayerArchive::ballCnt(), 0) << "the video bought no balls";
        const engine::Transform* left = BasketballCourt::instance->transform()->Find("Court/UIBasetballLeft/Text");
        ASSERT_NE(left, nullptr) << "the court shows no balls left";
        EXPECT_NE(left->gameObject()->GetComponent<engine::Text>()->text().find(std::to_string(PlayerArchive::ballCnt())),
                  std::string::npos)
            << "the court's board does not show the balls bought";
        ExpectDocumentsOnDiskMatch("after the basketball");
    }

    // Through the front door into the empty living room: its building bought, then the sofa on its
    // dashed spot, then the diamonds the furnished room has made collected from the home screen.
    void FurnishTheHouse() {
        ASSERT_TRUE(WalkTo(glm::vec3(0, 0, 9), 0.8f)) << "the fighter never reached the front door";
        ASSERT_TRUE(WalkTo(glm::vec3(0, 0, 10), 0.3f)) << "the fighter never stood before the front door";
        ASSERT_TRUE(WalkTo(glm::vec3(0, 0, 14), 0.5f)) << "the fighter never went through the door, at " << Where();
        // Standing in the empty living room offers its building.
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BuildingUI); }, 60 * 4)) << "no building, at " << Where();
        Wait(30);
        BuyOnPurchaseScreen(Framework::BuildingUI);
        Wait(60);
        ASSERT_TRUE(WalkTo(kSofaSpot, 0.5f)) << "the fighter never reached the sofa's spot, at " << Where();
        const std::string buy = "UIHomeItemPanel(Clone)/HomeItem(Clone)/Buy";
        ASSERT_TRUE(PlayUntil([buy] { return !TextAt(buy + "/Price").empty(); }, 60 * 2)) << "the spot offers nothing, at " << Where() << "\n" << ButtonsOn(Framework::HomeItemUI);
        ASSERT_TRUE(TapAtPrice(buy, buy + "/Price", PlayerArchive::gold)) << ButtonsOn(Framework::HomeItemUI);
        Wait(60);
        ExpectDocumentsOnDiskMatch("after the furniture");
        ExpectTopBarShowsThePurse("after the furniture");
        ASSERT_TRUE(WalkTo(glm::vec3(0, 0, 13), 0.5f)) << "the fighter never came back to the door, at " << Where();
        ASSERT_TRUE(WalkTo(glm::vec3(0, 0, 9), 0.8f)) << "the fighter never left the house, at " << Where();
    }

    // The weapon trial a landing offers: the player takes it (behind a video); the trial's count
    // moves on.
    void TakeTheWeaponTrial() {
        ASSERT_TRUE(Shown(Framework::UIWeaponTryAds)) << "the landing offers no weapon trial";
        ASSERT_TRUE(PlayUntil([this] { return TapAt("UINewWeaponTry(Clone)/Confirm/Ok"); }, 60 * 4))
            << ButtonsOn(Framework::UIWeaponTryAds);
        ASSERT_TRUE(PlayUntil([] { return !Shown(Framework::UIWeaponTryAds); }, 60 * 4)) << "the trial stays";
        ExpectDocumentsOnDiskMatch("after the weapon trial");
    }

    // Round the house's east side (between its wall and the island's edge) to the closet's islet,
    // which the closet's card raised: the pink skin a card gave is put on; then back the same way.
    void DressInTheCloset() {
        const std::vector<glm::vec3> way{glm::vec3(14.5f, 0, 12), glm::vec3(14.5f, 0, 21), glm::vec3(12.8f, 0, 26.8f)};
        for (const glm::vec3& point : way) {
            ASSERT_TRUE(WalkTo(point, 0.5f)) << "at " << Where();
        }
        ASSERT_TRUE(WalkTo(kClosetZone, 0.8f, true)) << "the fighter never reached the closet, at " << Where();
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::ClosetUI); }, 60 * 4)) << "no closet, at " << Where();
        Wait(60);
        const std::string skins = "UICloset(Clone)/Bottom/SkinList/Viewport/Content/";
        ASSERT_TRUE(TapAt(skins + "Skin_Pink/Dress")) << ButtonsOn(Framework::ClosetUI);
        Wait(30);
        bool dressed = false;
        for (const auto& [type, dress] : DressArchive::curDressedItem()) {
            dressed = dressed || dress == "Skin_Pink";
        }
        EXPECT_TRUE(dressed) << "the pink skin is not worn";
        ASSERT_TRUE(TapAt("UICloset(Clone)/Bottom/Close"));
        ASSERT_TRUE(PlayUntil([] { return !Shown(Framework::ClosetUI); }, 60 * 2)) << "the closet stays";
        ExpectDocumentsOnDiskMatch("after the closet");
        for (auto point = way.rbegin(); point != way.rend(); ++point) {
            ASSERT_TRUE(WalkTo(*point, 0.5f)) << "at " << Where();
        }
    }

    // Back on the spear's stand after a trial: equipping the spear asks whether it replaces the
    // weapon on trial; the player says yes and the spear is held again.
    void EquipOverTheTrial() {
        ASSERT_TRUE(WalkTo(kSpearStand, 0.8f)) << "the fighter never reached the spear's stand";
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::WeaponDetail); }, 60 * 4))
            << ButtonsOn(Framework::CircleTipsUI);
        Wait(30);
        bool tapped = false;
        for (const char* group : {"Btns/TwoTalentBtn/", "Btns/ThreeUpgradeBtn/", "Btns/TwoUpgradeBtn/"}) {
            tapped = tapped || TapAt(kDetail + group + "Equip");
        }
        ASSERT_TRUE(tapped) << ButtonsOn(Framework::WeaponDetail);
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::UICommonAlert); }, 60)) << "no question about the trial";
        Wait(30);
        const Framework::UIController* alert = Main::Instance->uiMgr->Find(Framework::UICommonAlert);
        ASSERT_TRUE(TapAt(alert->view()->name + "/OkBtn")) << ButtonsOn(Framework::UICommonAlert);
        Wait(30);
        EXPECT_EQ(WeaponArchives::curUseWeapon(), "Spear");
        ASSERT_TRUE(TapAt(kDetail + "Title/Button"));
        Wait(30);
        ExpectDocumentsOnDiskMatch("after the trial's end");
    }

    // A home screen's button opens its screen, which the player closes again.
    void OpenAndClose(const std::string& button, int32_t id, const std::string& close) {
        ASSERT_TRUE(TapAt(button)) << ButtonsOn(Framework::HomeItemUI);
        ASSERT_TRUE(PlayUntil([id] { return Shown(id); }, 60 * 2)) << button << " opens no screen " << id;
        Wait(30);
        const Framework::UIController* screen = Main::Instance->uiMgr->Find(id);
        ASSERT_TRUE(TapAt(screen->view()->name + "/" + close)) << ButtonsOn(id);
        ASSERT_TRUE(PlayUntil([id] { return !Shown(id); }, 60 * 2)) << "screen " << id << " stays";
    }

    // The session after its start: the cup grant, every battle card in reach, the main stage's weapon
    // bought and taken, its upgrades and a talent, the rename, the living room built and furnished,
    // the closet, the bridge, the coin round, the fight on the arena a card gave (left in a hurry),
    // the weapon trial its landing offers.
    void PlayOn(const std::string& name) {
        TakeTheCupGrant(8);
        ASSERT_FALSE(HasFatalFailure());
        ClaimCards();
        ASSERT_FALSE(HasFatalFailure());
        UnlockTheMainStageWeapon();
        ASSERT_FALSE(HasFatalFailure());
        UpgradeTheWeapon();
        ASSERT_FALSE(HasFatalFailure());
        Rename(name);
        ASSERT_FALSE(HasFatalFailure());
        FurnishTheHouse();
        ASSERT_FALSE(HasFatalFailure());
        DressInTheCloset();
        ASSERT_FALSE(HasFatalFailure());
        BuyABridge();
        ASSERT_FALSE(HasFatalFailure());
        BuildTheCourt();
        ASSERT_FALSE(HasFatalFailure());
        PlayBasketball();
        ASSERT_FALSE(HasFatalFailure());
        // Every scene load spends the arena a card gave: its fight comes before the coin round.
        WalkOffToTheNextFight();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "02 - Worlds 2") << "the card's arena is not played";
        PlayFightAndLandHome("the fight on the card's arena", true);
        ASSERT_FALSE(HasFatalFailure());
        ExpectDocumentsOnDiskMatch("after the fight on the card's arena");
        ExpectTopBarShowsThePurse("after the fight on the card's arena");
        TakeTheWeaponTrial();
        ASSERT_FALSE(HasFatalFailure());
        EquipOverTheTrial();
        ASSERT_FALSE(HasFatalFailure());
        // The arena a card gave opens the matches; the third fight opens the new weapon's offer.
        OpenAndClose("UIHomeItemPanel(Clone)/Match", Framework::UIMatch, "Bg/Close");
        ASSERT_FALSE(HasFatalFailure());
        OpenAndClose("UIHomeItemPanel(Clone)/FlashLight", Framework::UINewWaponAds, "Confirm/Close");
        ASSERT_FALSE(HasFatalFailure());
        PlayTheCoinRound();
        ASSERT_FALSE(HasFatalFailure());
        // The grant's cups are what a trial waits for; the next landing offers the second.
        TapTheGrant(false);
        ASSERT_FALSE(HasFatalFailure());
        WalkOffToTheNextFight();
        ASSERT_FALSE(HasFatalFailure());
        MeetTheWolf();
        ASSERT_FALSE(HasFatalFailure());
        PlayFightAndLandHome("the fight after the grant", true);
        ASSERT_FALSE(HasFatalFailure());
        TakeTheWeaponTrial();
        ASSERT_FALSE(HasFatalFailure());
        SpinTheWheel();
    }

    // Every second weapon trial opens the prize wheel: the player spins it and claims what it stopped
    // at; a currency's "xN" lands in the purse, a weapon's upgrade leaves it as it was.
    void SpinTheWheel() {
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::UIZhuanPan); }, 60 * 4)) << "the second trial opens no wheel";
        Wait(30);
        const std::string wheel = Main::Instance->uiMgr->Find(Framework::UIZhuanPan)->view()->name + "/";
        const int gold = PlayerArchive::gold();
        const int diamonds = PlayerArchive::diamond();
        ASSERT_TRUE(TapAt(wheel + "ZhuanPan/Front")) << ButtonsOn(Framework::UIZhuanPan);
        ASSERT_TRUE(PlayUntil([wheel] { return !TextAt(wheel + "FinalGet/Desc").empty(); }, 60 * 10))
            << "the wheel never stopped";
        Wait(30);
        const std::string shown = TextAt(wheel + "FinalGet/Desc");
        Trace("the wheel gave " + shown);
        ASSERT_TRUE(TapAt(wheel + "FinalGet/Close")) << ButtonsOn(Framework::UIZhuanPan);
        ASSERT_TRUE(PlayUntil([] { return !Shown(Framework::UIZhuanPan); }, 60 * 2)) << "the wheel stays";
        Wait(120);
        const int gained = PlayerArchive::gold() - gold + PlayerArchive::diamond() - diamonds;
        if (shown[0] == 'x') {
            EXPECT_EQ("x" + std::to_string(gained), shown);
        } else {
            EXPECT_EQ(gained, 0) << shown;
        }
        ExpectDocumentsOnDiskMatch("after the wheel");
        ExpectTopBarShowsThePurse("after the wheel");
    }

    // With the coin-round meter full the pad stands next to the battle cards': the ring under the
    // fighter launches it to the coin round, where it pushes the coins that rain on the arena off its
    // edge until the clock runs out and the floor gives way; at home the result shows what the round
    // credited, which the player takes as it is.
    void PlayTheCoinRound() {
        const engine::GameObject* pad = engine::GameObject::Find("World/ToBonusCoin");
        ASSERT_TRUE(pad && pad->activeInHierarchy()) << "no coin round's pad with the meter at "
                                                     << PlayerArchive::toBonusCoinCups();
        const int gold = PlayerArchive::gold();
        const int diamonds = PlayerArchive::diamond();
        ASSERT_TRUE(WalkTo(kCoinRoundPad, 0.8f)) << "the fighter never reached the coin round's pad, at " << Where();
        // The launch, the load and the matching screen's random wait.
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::BonusCoin); }, 60 * 30))
            << "the pad launches no coin round, at " << Where() << "\n" << ButtonsOn(Framework::CircleTipsUI);
        ASSERT_TRUE(PlayUntil([] { return GRBattleCoinPlus::Current() && Self() && !Self()->isLeafing; }))
            << "the fighter never landed in the coin round";
        Trace("coin round at " + Where());
        PushCoinsOff();
        // The round credits its tally as the fighter falls; the island's own coins it catches on the
        // way down are only shown, so after the landing the purse holds the round's credit alone.
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::Home); })) << "home did not start after the coin round";
        ASSERT_TRUE(PlayUntil([] { return Self() && !Self()->isLeafing; })) << "the fighter never landed at home";
        const std::string won = "+" + std::to_string(PlayerArchive::gold() - gold) + " +" +
                                std::to_string(PlayerArchive::diamond() - diamonds);
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BonusCoinOverUI); }, 60 * 2))
            << "the landing shows no coin round's result";
        Wait(30);
        const std::string result = "UIBonusCoinOver(Clone)/BG/Panel/Container/";
        const std::string shown = TextAt(result + "InfoBar/Gold/Text") + " " + TextAt(result + "InfoBar/Diamond/Text");
        Trace("coin round showed " + shown);
        EXPECT_EQ(won, shown) << "the result shows what the round credited";
        const std::vector<int> landed{PlayerArchive::gold(), PlayerArchive::diamond()};
        ASSERT_TRUE(TapAt(result + "NormalBtn")) << ButtonsOn(Framework::BonusCoinOverUI);
        ASSERT_TRUE(PlayUntil([] { return !Shown(Framework::BonusCoinOverUI); }, 60 * 2)) << "the result stays";
        Wait(120);
        EXPECT_EQ(std::vector<int>({PlayerArchive::gold(), PlayerArchive::diamond()}), landed)
            << "taking the result as it is credits nothing twice";
        EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 0) << "the meter starts again";
        ExpectDocumentsOnDiskMatch("after the coin round");
        ExpectTopBarShowsThePurse("after the coin round");
    }
    // The fighter waits near the middle on the line the coins fall along, then, from 11 s after its
    // landing (some eight before the clock's end, when the rim that holds the coins is about to go),
    // thrusts out along it (the pusher's reach past the edge) and back, again and again.
    void PushCoinsOff() {
        const engine::Transform* middle = Main::Instance->mapMng ? Main::Instance->mapMng->centerPoint.get() : nullptr;
        const glm::vec3 centre = middle ? middle->position() : glm::vec3(0);
        const glm::vec3 line{0.70710678f, 0, 0.70710678f};
        GRBattleCoinPlus* round = GRBattleCoinPlus::Current();
        bool outwards = false;
        int frames = 0;
        const bool ended = PlayUntil(
            [&] {
                const Role* self = Self();
                if (round->battleEnd || !self || !self->rCurPosRoot) {
                    return round->battleEnd;
                }
                glm::vec3 from = self->rCurPosRoot->position() - centre;
                from.y = 0;
                const float reach = glm::length(from);
                const bool waiting = ++frames < 60 * 11;
                outwards = !waiting && (outwards ? reach < 10 : reach <= 2);
                SteerTowards(centre + line * (waiting ? 2.0f : outwards ? 11.0f : 1.0f));
                return false;
            },
            60 * 40);
        ReleaseKeys();
        ASSERT_TRUE(ended) << "the coin round's clock never ran out";
        Trace("coin round over at " + Where());
    }

    // The screens seen, as a line of ids.
    std::string Reached() const {
        std::string reached;
        for (int32_t id : screensSeen) {
            reached += std::to_string(id) + " ";
        }
        return reached;
    }

    static engine::GameObject* FindUnder(engine::GameObject* root, const std::string& path) {
        engine::Transform* found = root->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static std::string TextOf(const engine::GameObject* widget) {
        const engine::Text* text = widget ? widget->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }

    // The award labels the battle cards showed.
    std::vector<std::string> labelsShown;
};

} // namespace Zor
