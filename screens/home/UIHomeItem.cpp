/*
 * Builds the furniture pop-up once, fills it for whichever spot is passed to Show, and turns a tap
 * on its button into a purchase. Show remembers the trigger, and OnBuyClick reads the spot and its
 * price from that trigger again instead of from the widgets. A purchase changes the archives first
 * and then refreshes the spot and the home screen, because the screen's diamond count is computed
 * from the archive.
 */
#include "screens/home/UIHomeItem.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDHome.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/home/HomeTrigger.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/home/UIHomeItemHandler.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/EBuyEvent.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

namespace {

// Null both for no trigger and for an id without a table row, so callers need a single test.
const StaticData::SDHome* RowOf(const HomeTrigger* trigger) {
    return trigger ? StaticData::SDHome::GetData(trigger->defaultId) : nullptr;
}

} // namespace

UIHomeItem::UIHomeItem(engine::Transform* parent) {
    Framework::ResourceManager* resources = Framework::ResourceManager::instance.get();
    engine::GameObject* popup = resources ? resources->InstantiatePrefab(kTemplatePath) : nullptr;
    if (!popup) {
        engine::Log::Error(std::string("UIHomeItem: the buy pop-up template ") + kTemplatePath + " did not load");
        return;
    }
    popup->transform()->SetParent(parent, false);
    // Under every other widget of the screen: the age notice and the buttons stay on top of it.
    popup->transform()->SetAsFirstSibling();
    _go = popup;
    _rt = popup->GetComponent<engine::RectTransform>();
    _icon = UIChildLookup::Find<engine::Image>(popup, "IconBg/Icon");
    _price = UIChildLookup::Find<engine::Text>(popup, "Buy/Price");
    _desc = UIChildLookup::Find<engine::Text>(popup, "Desc");
    _name = UIChildLookup::Find<engine::Text>(popup, "Name");
    if (auto* buy = UIChildLookup::Find<engine::Button>(popup, "Buy")) {
        buy->onClick.AddListener([this] { OnBuyClick(); });
    }
    popup->SetActive(false);
}

void UIHomeItem::Show(HomeTrigger* trigger) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    UIWidgets::SetActive(_go, true);
    _show = true;
    // Stored before the row is checked, so a purchase can't act on the spot shown before; without
    // a row OnBuyClick simply returns.
    _homeTrigger = trigger;
    const StaticData::SDHome* row = RowOf(trigger);
    if (!row) {
        // Texts of the spot shown before stay off a spot the table does not know.
        UIWidgets::SetText(_price, "");
        UIWidgets::SetText(_name, "");
        UIWidgets::SetText(_desc, "");
        return;
    }
    UIWidgets::SetText(_price, std::to_string(row->price));
    UIWidgets::SetText(_name, LanguageHelper::GetText(row->name));
    UIWidgets::SetText(_desc, LanguageHelper::GetText(row->desc));
    if (engine::Image* icon = _icon.get()) {
        Framework::Util::SetSpriteNativeSize(Const::ICON_PATH, icon, row->icon);
    }
}

void UIHomeItem::Hide() {
    _show = false;
    UIWidgets::SetActive(_go, false);
}

void UIHomeItem::OnBuyClick() {
    HomeTrigger* trigger = _homeTrigger.get();
    const StaticData::SDHome* row = RowOf(trigger);
    // A row implies a trigger, since RowOf gives null without one; the code below may therefore
    // use the trigger unchecked.
    if (!row) {
        return;
    }
    // A second tap before the bought item lands would pay again for the same spot.
    if (HomeArchives::GetItem(trigger->homePos) == trigger->defaultId) {
        return;
    }
    // Gold equal to the price is enough: with a price of 300, 300 gold buys and 299 shows the
    // message.
    if (PlayerArchive::gold() < row->price) {
        if (Main* main = Main::Instance.get()) {
            main->ShowMsg(LanguageHelper::GetText(kShortOfGoldKey));
        }
        return;
    }
    // Lives until the method returns, so its scope spans both the payment and the placing of the
    // item.
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostGold(row->price);
    HomeArchives::SetItem(trigger->homePos, trigger->defaultId);
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendBuyEvent(EBuyEvent::BuyFurniture, trigger->defaultId);
    }
    trigger->RefreshItem(trigger->defaultId);
    // Must follow SetItem: the recount walks the placed items and would otherwise miss the new
    // one.
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->RefreshCollectDimaondCnt();
    }
}

} // namespace Zor
