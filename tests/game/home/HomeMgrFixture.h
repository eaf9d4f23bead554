#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/home/HomeMgr.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Zor {

// The home island's manager on the shipped run, driven the way a player gets there: fights are won or
// lost by scripted results, the user's character lands at home, and the player's taps take the win
// screen's diamonds.
class HomeMgrFixture : public ResultScreenFixture {
protected:
    static HomeMgr* Home() { return HomeMgr::instance.get(); }

    // Frames until the user's character has landed at home and handed the results over.
    static bool UntilLandedAtHome() {
        return FramesUntil([] { return Home() && Home()->endLeafing && Self() && !Self()->isLeafing; },
                           kRoundFrames) >= 0;
    }
    // From the start of a fight: the user's fighter picks up diamonds, every opponent falls, and the
    // winner is sent on to the home island; the diamonds the user brought home once landed there, or -1.
    static int WinFight(int diamondsPicked) {
        if (FramesUntil(AllLanded, kRoundFrames) < 0 || !Rules() || !Spawning()) {
            ADD_FAILURE() << "the fight did not start with its fighters landed";
            return -1;
        }
        MainObject()->selfBattlePlayer->ChangeDiamondCount(diamondsPicked);
        std::vector<engine::Ref<Role>> opponents;
        for (const engine::Ref<Role>& role : Spawning()->mainRoles) {
            if (role && role.get() != Self()) {
                opponents.push_back(role);
            }
        }
        for (const engine::Ref<Role>& opponent : opponents) {
            if (Role* role = opponent.get()) {
                Rules()->OnRoleDead(role);
            }
        }
        if (!Rules()->isSelfWin) {
            ADD_FAILURE() << "the last opponent's fall was no win";
            return -1;
        }
        const int brought = MainObject()->selfBattlePlayer->diamondCount;
        Rules()->ActiveToNextGame();
        if (UntilStarted(GameType::Home) < 0 || !UntilLandedAtHome()) {
            ADD_FAILURE() << "the winner never landed at home";
            return -1;
        }
        Frames(2);
        DismissAds();
        return brought;
    }
    // Home after the tutorial's fight and its landing, then on into the next fight.
    static bool ToNextFight() {
        if (!AtHome() || !Rules()) {
            return false;
        }
        Rules()->OnSelfDead();
        return UntilStarted(GameType::NormalFight) >= 0;
    }
    // The landing's win screen, after the frames it takes to come and its advertisement, confirmed.
    static bool TakeWin() {
        Frames(2);
        DismissAds();
        return ConfirmWin();
    }
    // Taps the win screen's "Confirm" and runs until the landing has reached the home screens.
    static bool ConfirmWin() {
        engine::GameObject* confirm = Child(Framework::UIWin, "Confirm");
        if (!confirm) {
            ADD_FAILURE() << "no win screen";
            return false;
        }
        Tap(confirm);
        return FramesUntil([] { return Home() && Home()->landingDone; }, kRoundFrames) >= 0;
    }

    static int CupsOnDisk() { return CounterOnDisk("Cup"); }
    // The coin-round meter the saved user-info document holds.
    static int MeterOnDisk() {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const int meter = docs->userInfoDoc()->tobattlecoincups();
        engine::Runtime::Get().DestroyNow(object);
        return meter;
    }
};

} // namespace Zor
