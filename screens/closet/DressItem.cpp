/*
 * Drives one costume entry: its clicks change the stored costumes or the gold, and Show redraws
 * the entry from what is stored. Init has to bind the widgets before Show has anything to draw. A
 * click goes first to the closet's SetSelectItem, which moves the selection and dresses the
 * preview; wearing, taking off and trying then write to DressArchive and ask the closet to refresh
 * its list. Ownership is asked of DressArchive each time and not kept here, so a purchase shows at
 * the next redraw.
 */
#include "screens/closet/DressItem.h"

#include "screens/LanguageHelper.h"
#include "screens/closet/UIClosetHandler.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"

#include "data/archives/DressArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDDress.h"
#include "fighters/dress/RoleDress.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

namespace {

// A template without the named button just leaves that action out.
void OnClick(engine::GameObject* go, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(go, path)) {
        button->onClick.AddListener(std::move(action));
    }
}

void Toast(const std::string& text) {
    if (Main* main = Main::Instance.get()) {
        main->ShowMsg(text);
    }
}

} // namespace

DressItem::DressItem(const StaticData::SDDress* row, UIClosetHandler* handler)
    : sdDress(row), dressType(row ? row->type : -1), _handler(handler) {}

void DressItem::Init(engine::GameObject* entry) {
    go = entry;
    if (!entry || !sdDress) {
        return;
    }
    _icon = UIChildLookup::Find<engine::Image>(entry, "Icon");
    _nameText = UIChildLookup::Find<engine::Text>(entry, "Name");
    _dressed = UIChildLookup::Find(entry, "Dressed");
    _notOwned = UIChildLookup::Find(entry, "NotOwn");
    _dressBtn = UIChildLookup::Find(entry, "Dress");
    _takeoffBtn = UIChildLookup::Find(entry, "TakeOff");
    _buyBtn = UIChildLookup::Find(entry, "Buy");
    _tryBtn = UIChildLookup::Find(entry, "Try");
    _selectBorder = UIChildLookup::Find(entry, "SelectBorder");
    _price = UIChildLookup::Find<engine::Text>(entry, "Buy/Text");
    // The listeners hold this, so the item must keep its address while its entry can be clicked.
    // The closet stores each item in a unique_ptr, so growing or sorting its list does not move
    // the item.
    OnClick(entry, "Buy", [this] { OnBuyClick(); });
    OnClick(entry, "Try", [this] { OnTryClick(); });
    OnClick(entry, "Dress", [this] { OnDressClick(); });
    OnClick(entry, "TakeOff", [this] { OnTakeOffClick(); });
    OnClick(entry, "", [this] { OnItemClick(); });
    UIWidgets::SetActive(_selectBorder, false);
    UIWidgets::SetText(_price, std::to_string(sdDress->gold));
    Framework::Util::SetSpriteNativeSize(kIconAtlas, _icon.get(), sdDress->icon);
}

bool DressItem::Owned() const {
    return sdDress && DressArchive::HasDress(sdDress->id);
}

void DressItem::Show() {
    if (!sdDress) {
        return;
    }
    UIWidgets::SetText(_nameText, LanguageHelper::GetText(sdDress->name));
    if (engine::GameObject* entry = go.get()) {
        entry->SetActive(true);
    }
    // Show runs again and again on the same entry, so it starts from everything hidden and the
    // icon white; otherwise the gray of an unowned piece would outlast its purchase. The worn
    // marker is not in the list because both paths below set it.
    for (const auto* hidden : {&_takeoffBtn, &_buyBtn, &_tryBtn, &_dressBtn, &_notOwned}) {
        UIWidgets::SetActive(*hidden, false);
    }
    Framework::UIMgr* screens = MainScreens::Get();
    if (screens && _icon) {
        screens->SetWhite(_icon.get());
    }
    if (DressArchive::CheckItemDressed(dressType, sdDress->id)) {
        UIWidgets::SetActive(_dressed, true);
        UIWidgets::SetActive(_takeoffBtn, true);
        return;
    }
    UIWidgets::SetActive(_dressed, false);
    if (!Owned()) {
        UIWidgets::SetActive(_notOwned, true);
        if (screens && _icon) {
            screens->SetGray(_icon.get());
        }
    } else {
        UIWidgets::SetActive(_dressBtn, true);
    }
}

void DressItem::Hide() {
    if (engine::GameObject* entry = go.get()) {
        entry->SetActive(false);
    }
}

void DressItem::SetSelcted(bool select) {
    _selected = select;
    UIWidgets::SetActive(_selectBorder, select);
}

int DressItem::GetSortValue(const DressItem& item) {
    if (!item.sdDress) {
        return 0;
    }
    // An owned piece priced 500 gives -999500 and an unowned one priced 100 gives 100, so the
    // owned one comes first. This holds while prices differ by less than the bonus.
    return item.sdDress->gold - (item.Owned() ? kOwnedSortBonus : 0);
}

int DressItem::CompareTo(const DressItem& other) const {
    return GetSortValue(*this) - GetSortValue(other);
}

void DressItem::OnItemClick() {
    if (_handler) {
        _handler->SetSelectItem(this);
    }
    // An unowned piece is still selected, but the closet leaves the preview as it is and the user
    // gets this tip.
    if (!Owned()) {
        Toast(LanguageHelper::GetText(UIClosetHandler::kNotOwnedTip));
    }
}

void DressItem::OnDressClick() {
    OnItemClick();
    if (!Owned()) {
        return;
    }
    DressArchive::SetDressUsed(dressType, sdDress->id);
    if (_handler) {
        _handler->RefreshItemList();
    }
}

void DressItem::OnTakeOffClick() {
    OnItemClick();
    if (!sdDress) {
        return;
    }
    DressArchive::SetDressUsed(dressType, "");
    // Comes after OnItemClick, which puts an owned piece on the preview as part of selecting it;
    // in the other order the piece would be back on.
    if (RoleDress* dress = _handler ? _handler->previewDress() : nullptr) {
        dress->TakeOff(dressType);
    }
    if (_handler) {
        _handler->RefreshItemList();
    }
}

void DressItem::OnBuyClick() {
    if (!sdDress || Owned()) {
        return;
    }
    if (PlayerArchive::gold() < sdDress->gold) {
        engine::Log::Warning("UICloset: not enough gold for \"" + sdDress->id + "\"");
        return;
    }
    // Stays in scope to the end of the method, so the payment, the new costume and wearing it all
    // fall within one save group. The costume is added before OnDressClick, which refuses a piece
    // that is not owned.
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostGold(sdDress->gold);
    DressArchive::AddDress(sdDress->id);
    OnDressClick();
}

void DressItem::OnTryClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!sdDress || !ads || !_handler) {
        return;
    }
    // The entry lives as long as the screen's lists; the screen is the callback's owner.
    UIClosetHandler* handler = _handler;
    // Copied because the answer can come after the closet's OnClose has freed this entry; the
    // callback must not touch this.
    const std::string id = sdDress->id;
    const int type = dressType;
    ads->PlayRewardAds(AdsMgr::FinishedAction(handler->life(), [handler, id, type](bool success) {
        if (!success) {
            return;
        }
        // Stored before the list refresh below, which reads the costume state back from
        // DressArchive.
        DressArchive::SetDressTry(type, id);
        if (RoleDress* dress = handler->previewDress()) {
            dress->AddDress(id);
        }
        handler->RefreshItemList();
    }));
}

} // namespace Zor
