#pragma once

#include "data/archives/EMatchState.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class GameObject;
class Text;
class Button;
} // namespace engine

namespace StaticData {
class SDMatch;
} // namespace StaticData

namespace Zor {

// One row of the weapon challenge screen: the weapon's picture, the award, and the button its state
// allows (enter, claim) or the mark of a claimed or locked match.
class UIMatchSingle {
public:
    static constexpr const char* kWeaponSkinAtlas = "Assets/ABData/Textures/UI/WeaponSkin.png";
    static constexpr const char* kBounceAudio = "sfx_bounce.ogg";
    static constexpr const char* kAudioFolder = "Assets/ABData/Audios/";
    // The weapon level, talent left out, from which a match is entered without confirmation.
    static constexpr int kConfirmFreeLevel = 6;

    UIMatchSingle(engine::GameObject* go, const StaticData::SDMatch& sdMatch, EMatchState state);

    void OnGetAwardClick();
    void OnStartMatchClick();
    // Spends the gold, closes the screen and sends the user's character off to the match.
    void BeginChanllge();
    void RefreshState();

    // The user's character is thrown up, then the set match is loaded.
    static engine::Task FlyToBattle(const StaticData::SDMatch* sdMatch);
    static void ToNewBattle(const StaticData::SDMatch* sdMatch);

    EMatchState matchState() const { return _matchState; }

    engine::Ref<engine::GameObject> _go;
    const StaticData::SDMatch* _sdMatch;
    EMatchState _matchState;
    engine::Ref<engine::GameObject> _finishAward;
    engine::Ref<engine::GameObject> _notReady;
    engine::Ref<engine::Text> _awardCnt;
    engine::Ref<engine::Button> _getAward;
    engine::Ref<engine::Button> _enter;
    engine::Ref<engine::Text> _goldCnt;
};

} // namespace Zor
