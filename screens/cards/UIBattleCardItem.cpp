/*
 * Drives one row of the battle card list, with the free award in the right cell and the extra
 * award, paid for by watching a video, in the left. Init binds the widgets and draws both cells
 * from the card's table row and the player's archives. A claim passes the claimed and cup checks,
 * then GetAward hands out the award and FinishClaim records it, redraws the cell and announces it.
 * The extra award takes the same path from the video's callback, which may come much later.
 * Throughout, isNormal true means the free award.
 */
#include "screens/cards/UIBattleCardItem.h"

#include "screens/LanguageHelper.h"
#include "screens/cards/UIBattleCardHandler.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/top/UITaskHandler.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/DressArchive.h"
#include "data/archives/EAwardType.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDDress.h"
#include "framework/audio/AudioMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <functional>

namespace Zor {

namespace {

// Currency is labelled with its amount and skips the award screen, as the list handler already
// shows it on the top bar.
bool IsCurrency(int awardType) {
    return awardType == static_cast<int>(EAwardType::Diamond) || awardType == static_cast<int>(EAwardType::Gold);
}

bool Is(int awardType, EAwardType type) {
    return awardType == static_cast<int>(type);
}

void BindClick(engine::GameObject* root, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(root, path)) {
        // Clears earlier listeners so that binding the same button again cannot make one click act
        // twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

void SetShown(engine::GameObject* root, const char* path, bool shown) {
    if (engine::GameObject* child = UIChildLookup::Find(root, path)) {
        child->SetActive(shown);
    }
}

void SetText(engine::GameObject* root, const char* path, const std::string& value) {
    if (auto* text = UIChildLookup::Find<engine::Text>(root, path)) {
        text->SetText(value);
    }
}

// Null when there is no Main or no controller; the claims then go ahead unreported.
GSEventController* Analytics() {
    const Main* main = Main::Instance.get();
    return main ? main->gSEventController.get() : nullptr;
}

bool SceneUnlocked(const std::string& sceneId) {
    const std::vector<std::string>& scenes = BattleCardArchive::sceneList();
    return std::find(scenes.begin(), scenes.end(), sceneId) != scenes.end();
}

} // namespace

// _life is there for the video callback in OnExtraClick, which can come back after the row has
// been destroyed.
UIBattleCardItem::UIBattleCardItem() : _life(std::make_unique<engine::Object>()) {}

UIBattleCardItem::~UIBattleCardItem() = default;

void UIBattleCardItem::Init(engine::GameObject* go, const StaticData::SDBattleCard& row) {
    _go = go;
    // Keeps the address of the table row, so the table must outlive this object. It has to be set
    // before InitItem, which does nothing without it.
    _sdBattleCard = &row;
    _cupScore = UIChildLookup::Find<engine::Text>(go, "Cup/Text");
    _cupUnlock = UIChildLookup::Find(go, "Cup/CupUnlock");
    _fillImg = UIChildLookup::Find<engine::Image>(go, "Fill");
    _leftItem = UIChildLookup::Find(go, "Left");
    _rightItem = UIChildLookup::Find(go, "Right");
    InitItem(_leftItem.get(), false);
    InitItem(_rightItem.get(), true);

    UIWidgets::SetText(_cupScore, std::to_string(row.cups));
    // Reaching the number exactly unlocks the card: for a card at 100 cups, 99 is locked and 100
    // is open, in step with CheckCanGetAward.
    const bool locked = PlayerArchive::cups() < row.cups;
    UIWidgets::SetActive(_cupUnlock, locked);
    if (engine::Image* fill = _fillImg.get()) {
        fill->fillAmount = StaticData::SDBattleCard::GetFill(row, PlayerArchive::cups());
    }
}

void UIBattleCardItem::InitItem(engine::GameObject* cell, bool isNormal) {
    if (!cell || !_sdBattleCard) {
        return;
    }
    // A card without an extra award hides its left cell and leaves before the info button and
    // bubble are looked up, so those references stay empty for it.
    if (!isNormal && _sdBattleCard->extraAwardType == static_cast<int>(EAwardType::None)) {
        cell->SetActive(false);
        return;
    }
    // The info button, its bubble and the video mark exist in the left cell only, though the
    // bubble's text serves the whole card.
    if (!isNormal) {
        _ads = UIChildLookup::Find(cell, "Ads");
        _info = UIChildLookup::Find(cell, "Info");
        _desc = UIChildLookup::Find(cell, "Desc");
        _descText = UIChildLookup::Find<engine::Text>(cell, "Desc/Text");
        BindClick(cell, "Info", [this] { OnInfoClick(); });
        // The bubble's button may sit anywhere under it.
        engine::Button* close = _desc ? _desc->GetComponentInChildren<engine::Button>(true) : nullptr;
        if (close) {
            close->onClick.RemoveAllListeners();
            close->onClick.AddListener([this] { OnDescClick(); });
        } else {
            engine::Log::Error("UIBattleCard: the bubble \"Desc\" of template \"" + UIChildLookup::TemplateName(cell) +
                               "\" has no button; it cannot be closed");
        }
    }
    BindClick(cell, "Btn", isNormal ? std::function<void()>([this] { OnNormalClick(); })
                                    : std::function<void()>([this] { OnExtraClick(); }));
    RefreshItem(cell, isNormal);
}

// Puts the cell into its plain state first, then adds the marks of a claimed or a claimable award;
// a card still short of cups keeps the plain state. Without the reset, a cell going from claimable
// to claimed would keep its pulse and outline. Redrawing can also change the archives, through
// Regrant.
void UIBattleCardItem::RefreshItem(engine::GameObject* cell, bool isNormal) {
    if (!cell || !_sdBattleCard) {
        return;
    }
    const StaticData::SDBattleCard& row = *_sdBattleCard;
    auto* pulse = UIChildLookup::Find<engine::Animation>(cell, "");
    if (pulse) {
        pulse->SetEnabled(false);
    }
    SetShown(cell, "OutlineText", false);
    SetShown(cell, "Btn/Outline", false);
    SetShown(cell, "Cnt", true);
    SetShown(cell, "Select", false);
    if (!isNormal) {
        UIWidgets::SetActive(_ads, true);
    }

    if (BattleCardArchive::CheckAwardAccquired(row.id, isNormal)) {
        SetShown(cell, "Select", true);
        if (!isNormal) {
            UIWidgets::SetActive(_ads, false);
        }
        // A claimed award that is missing from the archives is put back here. Straight after a
        // claim GetAward has already run, so this normally finds nothing to do.
        Regrant(isNormal);
    } else if (CheckCanGetAward()) {
        // The pulse and outlined label draw the eye to a waiting award; OutlineText takes the
        // place of Cnt, so only one label is visible.
        if (pulse) {
            pulse->SetEnabled(true);
        }
        SetShown(cell, "OutlineText", true);
        SetShown(cell, "Btn/Outline", true);
        SetShown(cell, "Cnt", false);
    }

    if (isNormal) {
        ShowAward(cell, row.awardType, row.awardIcon, row.awardName, row.awardList, row.awardCnt);
    } else {
        ShowAward(cell, row.extraAwardType, row.extraAwardIcon, row.extraAwardName, row.extraAwardList,
                  row.extraAwardCnt);
    }
    RefreshInfo();
}

// Covers only awards whose presence can be looked up first, so repeated redraws add nothing twice.
// Diamonds and gold are left out, as an amount already spent cannot be told from one never paid.
// The caller must have checked that the card row is set.
void UIBattleCardItem::Regrant(bool isNormal) const {
    const StaticData::SDBattleCard& row = *_sdBattleCard;
    const int type = isNormal ? row.awardType : row.extraAwardType;
    const std::string& list = isNormal ? row.awardList : row.extraAwardList;
    if (Is(type, EAwardType::Skin) && !DressArchive::HasDress(list)) {
        DressArchive::AddDress(list);
    } else if (Is(type, EAwardType::Scene) && !SceneUnlocked(list)) {
        BattleCardArchive::AddScene(list);
    } else if (Is(type, EAwardType::Buff) && !BattleCardArchive::HasBuff(list)) {
        // Fills an empty slot only, so a different value already set is not replaced.
        BattleCardArchive::AddBuff(list);
    } else if (Is(type, EAwardType::BigTuiTui) && PlayerArchive::bigTuiTui().empty()) {
        PlayerArchive::SetBigTuiTui(list);
    } else if (Is(type, EAwardType::Magnet) && !BattleCardArchive::magnet()) {
        BattleCardArchive::AddMagnet();
    }
}

// A skin takes its icon and name from the dress table, with list as the dress id; other awards use
// the card's own icon and name. An unknown dress is logged and drawn with empty names instead of
// stopping the row.
void UIBattleCardItem::ShowAward(engine::GameObject* cell, int awardType, const std::string& icon,
                                 const std::string& name, const std::string& list, int cnt) {
    auto* image = UIChildLookup::Find<engine::Image>(cell, "Icon");
    std::string label;
    if (Is(awardType, EAwardType::Skin)) {
        const StaticData::SDDress* dress = StaticData::SDDress::GetData(list);
        if (!dress) {
            engine::Log::Error("UIBattleCard: card " + _sdBattleCard->id + " awards the unknown dress \"" + list + "\"");
        }
        Framework::Util::SetSpriteNativeSize(kDressAtlas, image, dress ? dress->icon : std::string());
        label = LanguageHelper::GetText(dress ? dress->name : std::string());
    } else {
        Framework::Util::SetSpriteNativeSize(kCardAtlas, image, icon);
        // A currency award of 50 reads "x50"; the others show their translated name.
        label = IsCurrency(awardType) ? Framework::StringHelper::Format("x{0}", cnt) : LanguageHelper::GetText(name);
    }
    // Both labels get the same text, since RefreshItem switches between them as the award becomes
    // claimable.
    SetText(cell, "Cnt", label);
    SetText(cell, "OutlineText", label);
}

// One button and one text serve both awards, so either can bring it up: a card whose free award is
// a buff shows the info button in its left cell.
void UIBattleCardItem::RefreshInfo() {
    const StaticData::SDBattleCard& row = *_sdBattleCard;
    const bool shown = Is(row.extraAwardType, EAwardType::Buff) || Is(row.extraAwardType, EAwardType::Magnet) ||
                       Is(row.awardType, EAwardType::Buff) || Is(row.awardType, EAwardType::BigTuiTui);
    UIWidgets::SetActive(_info, shown);
    if (shown) {
        UIWidgets::SetText(_descText, LanguageHelper::GetText(row.buffName));
    }
}

// Cups are a threshold and not a price: claiming takes none away, so one total can open many
// cards. A row without card data is not claimable.
bool UIBattleCardItem::CheckCanGetAward() const {
    return _sdBattleCard && PlayerArchive::cups() >= _sdBattleCard->cups;
}

void UIBattleCardItem::OnNormalClick() {
    const StaticData::SDBattleCard* row = _sdBattleCard;
    // The claimed check comes before the cup check, so clicking a collected award does nothing and
    // shows no message.
    if (!row || BattleCardArchive::CheckAwardAccquired(row->id, true)) {
        return;
    }
    Main* main = Main::Instance.get();
    if (!CheckCanGetAward()) {
        if (main) {
            main->ShowMsg(LanguageHelper::GetText("moreCupUnlock"));
        }
        return;
    }
    if (GSEventController* analytics = Analytics()) {
        // The flag here is true for the extra award, the reverse of isNormal.
        analytics->SendGetAward(row->id, false);
    }
    // Grant before finishing: FinishClaim redraws the cell, and its Regrant would find the award
    // missing and add it ahead of this call.
    GetAward(row->awardType, row->awardList, row->awardCnt);
    FinishClaim(true, row->awardType);
}

void UIBattleCardItem::OnExtraClick() {
    const StaticData::SDBattleCard* row = _sdBattleCard;
    if (!row || BattleCardArchive::CheckAwardAccquired(row->id, false)) {
        return;
    }
    if (!CheckCanGetAward()) {
        if (Main* main = Main::Instance.get()) {
            main->ShowMsg(LanguageHelper::GetText("moreCupUnlock"));
        }
        return;
    }
    AdsMgr* ads = AdsMgr::Get();
    // With no advertisement service nothing is recorded, so the award stays claimable for a later
    // try.
    if (!ads) {
        engine::Log::Warning("UIBattleCard: no advertisements in this run; the extra award waits");
        return;
    }
    // The callback captures this and runs after the click has returned, so _life is passed along
    // with it and the claim state is read afresh inside.
    ads->PlayRewardAds(AdsMgr::FinishedAction(_life.get(), [this](bool result) {
        engine::Log::Info(std::string("Ads play Result ") + (result ? "true" : "false"));
        const StaticData::SDBattleCard* card = _sdBattleCard;
        // A second answer for the same award (two videos asked for before the first ended) grants nothing.
        if (!result || !card || BattleCardArchive::CheckAwardAccquired(card->id, false)) {
            return;
        }
        if (GSEventController* analytics = Analytics()) {
            analytics->SendGetAward(card->id, true);
        }
        GetAward(card->extraAwardType, card->extraAwardList, card->extraAwardCnt);
        FinishClaim(false, card->extraAwardType);
    }));
}

void UIBattleCardItem::FinishClaim(bool isNormal, int awardType) {
    // Recorded before the redraw, because RefreshItem asks the archive whether to draw the cell as
    // claimed.
    BattleCardArchive::AccquireAward(_sdBattleCard->id, isNormal);
    RefreshItem(Cell(isNormal), isNormal);
    // The free award rings; the extra one had its video's sound.
    if (isNormal) {
        Framework::AudioMgr::PlayAudioSync(kClaimSound, glm::vec3(0), 1);
    }
    if (!IsCurrency(awardType)) {
        // Hands over a pointer to the table row along with which of its two awards was taken.
        MainScreens::Open(Framework::GetAward, {_sdBattleCard, isNormal});
    }
}

engine::GameObject* UIBattleCardItem::Cell(bool isNormal) const {
    return (isNormal ? _rightItem : _leftItem).get();
}

void UIBattleCardItem::OnInfoClick() {
    UIWidgets::SetActive(_desc, true);
}

void UIBattleCardItem::OnDescClick() {
    UIWidgets::SetActive(_desc, false);
}

// Grants one award by type. Diamonds and gold use cnt, while skins, scenes, buffs and BigTuiTui
// use award as an id; the remaining types need neither.
void UIBattleCardItem::GetAward(int awardType, const std::string& award, int cnt) {
    UIBattleCardHandler* list = UIBattleCardHandler::Get();
    switch (static_cast<EAwardType>(awardType)) {
    case EAwardType::Diamond:
        if (list) {
            list->AddDiamond(cnt);
        }
        break;
    case EAwardType::Gold:
        if (list) {
            list->AddGold(cnt);
        }
        break;
    case EAwardType::Skin:
        DressArchive::AddDress(award);
        break;
    case EAwardType::Scene:
        BattleCardArchive::AddScene(award);
        break;
    case EAwardType::Closet:
        // The archive records the closet at once, while the list is only told to show the island
        // when it closes.
        BattleCardArchive::GetCloset();
        if (list) {
            list->GetCloset();
        }
        if (UITaskHandler* guide = UITaskHandler::Get()) {
            guide->ShowClosetGuide();
        }
        break;
    case EAwardType::Buff:
        BattleCardArchive::AddBuff(award);
        break;
    // The three cups share one path, and the type passed on tells the archive which was won.
    case EAwardType::StoneCup:
    case EAwardType::SilverCup:
    case EAwardType::GoldedCup:
        BattleCardArchive::GetCup(static_cast<EAwardType>(awardType));
        if (list) {
            list->GetCup();
        }
        break;
    case EAwardType::BigTuiTui:
        PlayerArchive::SetBigTuiTui(award);
        break;
    case EAwardType::Defense:
        PlayerArchive::SetDefense();
        // The archive entry is the lasting part; this call also turns the defense display on in
        // the running game.
        if (Main* main = Main::Instance.get()) {
            main->ToggleShowDefense(true);
        }
        break;
    case EAwardType::Magnet:
        BattleCardArchive::AddMagnet();
        break;
    case EAwardType::None:
        break;
    // The type is a plain number from the table, so a value outside the enum can arrive here; it
    // is logged, unlike None, which passes silently.
    default:
        engine::Log::Warning("UIBattleCard: award type " + std::to_string(awardType) + " grants nothing");
        break;
    }
}

} // namespace Zor
