/*
 * Runs a slot machine that sells a random talent for diamonds. OnShow builds pairs of name and
 * value items that share a talent row id, and OnUpdate moves them, slowly at first and fast once
 * OnTryClick has taken the price. When a pair wraps round it gets a new random row. SelectProperty
 * ends the spin: it stores the picked talent, closes the machine and opens the result screen.
 * _startRandom marks a paid spin and _stopRandom a finished pick; both stay set until the next
 * OnShow.
 */
#include "screens/talent/UIRandomPropertyHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/superskill/UISuperSkillHandler.h"
#include "screens/talent/UIGetPropertyHandler.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

namespace Zor {

namespace {

// The same sprite name is looked up in whichever atlas the language selects, so both atlases need
// a sprite of this name.
constexpr const char* kPressedSprite = "lhj-btn2";
constexpr const char* kChineseAtlas = "Assets/ABData/Textures/UI/Weapon.png";
constexpr const char* kEnglishAtlas = "Assets/ABData/Textures/UI/Language.png";

} // namespace

UIRandomPropertyHandler::UIRandomPropertyHandler() = default;
UIRandomPropertyHandler::~UIRandomPropertyHandler() = default;

UIRandomPropertyHandler* UIRandomPropertyHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIRandomPropertyHandler>(Framework::RandomProperty) : nullptr;
}

void UIRandomPropertyHandler::OnCreate(engine::GameObject* ui) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    _ui = ui;
    _tryBtn = UIChildLookup::Find<engine::Button>(ui, "Content/Try");
    _btnImg = UIChildLookup::Find<engine::Image>(ui, "Content/Try");
    _diamond = UIChildLookup::Find(ui, "Content/Try/Diamond");
    _animtor = UIChildLookup::Find<engine::Animator>(ui, "");
    if (engine::Button* button = _tryBtn.get()) {
        button->onClick.AddListener([this] { OnTryClick(); });
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Close")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void UIRandomPropertyHandler::OnShow(const Data& data) {
    // The screen is reused between openings, so flags left set by the last spin would block a new
    // one and keep the items still.
    _startRandom = false;
    _stopRandom = false;
    const std::string* id = ScreenDataItem<std::string>(data, 0);
    _weaponId = id ? *id : std::string();
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::RandomProperty, effect->camera.get());
        }
    }
    _propNameList.clear();
    _propValList.clear();
    engine::GameObject* ui = _ui.get();
    for (int i = 1; i <= kRows; ++i) {
        const std::string cell = std::to_string(i);
        // One id is drawn for both columns, so the name on the left and the value on the right
        // describe the same talent.
        const std::string row = RandomRowId();
        auto name = std::make_unique<UIRandomPropertyItem>();
        name->Init(UIChildLookup::Find(ui, "Content/Bottom/ItemList/Left/" + cell), true, row);
        _propNameList.push_back(std::move(name));
        auto value = std::make_unique<UIRandomPropertyItem>();
        value->Init(UIChildLookup::Find(ui, "Content/Bottom/ItemList/Right/" + cell), false, row);
        _propValList.push_back(std::move(value));
    }
}

void UIRandomPropertyHandler::OnUpdate(float dt) {
    for (size_t i = 0; i < _propNameList.size() && i < _propValList.size(); ++i) {
        // The flag is tested again for each pair because a pick can happen in the middle of this
        // loop.
        if (_stopRandom) {
            return;
        }
        UIRandomPropertyItem& name = *_propNameList[i];
        UIRandomPropertyItem& value = *_propValList[i];
        const bool wrapped = _startRandom ? name.SuperMove(dt) : name.NormalMove(dt);
        // A pick closes the machine: nothing moves or redraws after it.
        if (_stopRandom) {
            return;
        }
        if (_startRandom) {
            value.SuperMove(dt);
        } else {
            value.NormalMove(dt);
        }
        // The name's move alone decides when the pair has wrapped; the value's result is ignored,
        // and both receive the same new row so that they can't drift apart.
        if (wrapped && !_stopRandom) {
            const std::string row = RandomRowId();
            name.RefreshData(row);
            value.RefreshData(row);
        }
    }
}

std::string UIRandomPropertyHandler::RandomRowId() const {
    return WeaponPropertyItem::GetWeaponLvlId(_weaponId, engine::Random::Range(kFirstTalent, kTalentEnd));
}

void UIRandomPropertyHandler::OnTryClick() {
    // A second click during a spin would take the price again, so it is dropped here as well as by
    // disabling the button below.
    if (_startRandom) {
        return;
    }
    // A balance equal to the price is enough. With too little, the player gets a message and no
    // state changes.
    if (PlayerArchive::diamond() < kPrice) {
        if (Main* main = Main::Instance.get()) {
            main->ShowMsg(LanguageHelper::GetText("UINotice_Baoshibuzu"));
        }
        return;
    }
    // _paidSpin is filled before the diamonds go and emptied once the talent is stored or the
    // screen closes, so it spans the time in which a price is paid but no talent kept.
    _paidSpin.emplace();
    PlayerArchive::CostDiamond(kPrice);
    if (UISuperSkillHandler* superSkill = UISuperSkillHandler::Get()) {
        superSkill->OnRefresh(_weaponId);
    }
    if (engine::Button* button = _tryBtn.get()) {
        button->SetInteractable(false);
    }
    _startRandom = true;
    if (engine::Animator* animator = _animtor.get()) {
        animator->Play(kSpinState);
    }
    const Main* main = Main::Instance.get();
    // Language type 0, or no Main at all, selects the Chinese atlas; other types share the English
    // one.
    const bool english = main && main->languageType != 0;
    if (engine::Image* image = _btnImg.get()) {
        Framework::Util::SetSprite(english ? kEnglishAtlas : kChineseAtlas, image, kPressedSprite);
    }
    for (auto* list : {&_propNameList, &_propValList}) {
        for (const auto& item : *list) {
            item->BeginSuperMove();
        }
    }
    UIWidgets::SetActive(_diamond, false);
}

void UIRandomPropertyHandler::OnClose() {
    _paidSpin.reset();
}

void UIRandomPropertyHandler::OnCloseClick() {
    // Once a spin is paid the close button does nothing, so the player can't leave before a talent
    // is picked.
    if (!_startRandom) {
        MainScreens::Close(Framework::RandomProperty);
    }
}

void UIRandomPropertyHandler::SelectProperty(UIRandomPropertyItem* item) {
    if (_stopRandom || !item) {
        return;
    }
    // This is set before anything else so that a second pick, or an update still under way, stops
    // at its own check.
    _stopRandom = true;
    // The id is copied into a local string because it is still needed after the machine has
    // closed.
    const std::string rowId = item->weaponId();
    // The diamonds are gone: the talent is kept now, so quitting before the next screen closes loses nothing.
    UIGetPropertyHandler::StoreTalent(rowId);
    _paidSpin.reset();
    MainScreens::Close(Framework::RandomProperty);
    MainScreens::Open(Framework::GetProperty, {rowId});
    // The super skill panel closes too, provided it shows the weapon that has just gained the
    // talent.
    if (UISuperSkillHandler* superSkill = UISuperSkillHandler::Get()) {
        superSkill->Close(_weaponId);
    }
}

} // namespace Zor
