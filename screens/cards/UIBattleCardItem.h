#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace StaticData {
class SDBattleCard;
}

namespace Zor {

// One card of the cup track: its cup threshold on the progress track, its free award ("Right") and its
// extra award ("Left", paid by a rewarded advertisement), claimed once each for good.
class UIBattleCardItem {
public:
    static constexpr const char* kCardAtlas = "Assets/ABData/Textures/UI/BattleCard.png";
    static constexpr const char* kDressAtlas = "Assets/ABData/Textures/UI/ClosetItem.png";
    static constexpr const char* kClaimSound = "Assets/ABData/Audios/sfx_weapon_unlock.ogg";

    UIBattleCardItem();
    ~UIBattleCardItem();
    UIBattleCardItem(const UIBattleCardItem&) = delete;
    UIBattleCardItem& operator=(const UIBattleCardItem&) = delete;

    // Binds the row object's widgets to the card and shows its state.
    void Init(engine::GameObject* go, const StaticData::SDBattleCard& row);
    // Binds a cell's buttons (and on the extra cell its marker and bubble), then shows it; the extra cell
    // of a card without an extra award is switched off.
    void InitItem(engine::GameObject* cell, bool isNormal);
    // Claimed, claimable or locked look, icon and label of a cell; a claimed award the stored progress
    // lacks is granted again.
    void RefreshItem(engine::GameObject* cell, bool isNormal);
    // The player's cups reach the card.
    bool CheckCanGetAward() const;

    void OnNormalClick();
    void OnExtraClick();
    void OnInfoClick();
    void OnDescClick();
    // Grants one award of the EAwardType value.
    void GetAward(int awardType, const std::string& award, int cnt);

    engine::GameObject* go() const { return _go.get(); }
    const StaticData::SDBattleCard* sdBattleCard() const { return _sdBattleCard; }

private:
    // Grants again the part of a claimed award that the stored progress lost.
    void Regrant(bool isNormal) const;
    // Shows the award's icon and name (or count) on the cell.
    void ShowAward(engine::GameObject* cell, int awardType, const std::string& icon, const std::string& name,
                   const std::string& list, int cnt);
    // The info button shows for the buffs, the magnet and the pusher; its bubble tells about it.
    void RefreshInfo();
    engine::GameObject* Cell(bool isNormal) const;
    // What both claims do once granted: marked claimed and saved, the cell redrawn, the free award's sound,
    // the popup opened for a non-currency award.
    void FinishClaim(bool isNormal, int awardType);

    // Bound to the item's life: an advertisement answered after the list was closed grants nothing.
    std::unique_ptr<engine::Object> _life;
    // The row object.
    engine::Ref<engine::GameObject> _go;
    // The extra-award cell and the free one.
    engine::Ref<engine::GameObject> _leftItem;
    engine::Ref<engine::GameObject> _rightItem;
    // The card shown; the static tables live for the run.
    const StaticData::SDBattleCard* _sdBattleCard = nullptr;
    // The cup threshold text.
    engine::Ref<engine::Text> _cupScore;
    // The progress from the previous card's cups to this one's.
    engine::Ref<engine::Image> _fillImg;
    // The lock shown while the cups fall short.
    engine::Ref<engine::GameObject> _cupUnlock;
    // On the extra cell: the description's button, its bubble and text, the advertisement marker.
    engine::Ref<engine::GameObject> _info;
    engine::Ref<engine::GameObject> _desc;
    engine::Ref<engine::Text> _descText;
    engine::Ref<engine::GameObject> _ads;
};

} // namespace Zor
