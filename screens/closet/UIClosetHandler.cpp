/*
 * Runs the closet screen: slot tabs, a costume list for each slot and a separate fighter rendered
 * into a picture as the preview. OnCreate binds the widgets and tabs, and OnShow builds the
 * preview when there is none and opens the skin slot. Tab clicks arrive in ChangeDisplay and entry
 * clicks in SetSelectItem; lists are built on a slot's first display and kept until OnClose. The
 * selection map holds plain pointers into those lists, so it has to be cleared before they are
 * freed. The close button destroys the preview, and the next OnShow makes a new one.
 */
#include "screens/closet/UIClosetHandler.h"

#include "screens/closet/RoleDisplayDrag.h"
#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"
#include "screens/results/SelfInput.h"
#include "screens/top/UITaskHandler.h"

#include "data/static/SDDress.h"
#include "data/static/SDRole.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/ETrailState.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleType.h"
#include "fighters/role/RoleView.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/render/RenderObject.h"
#include "framework/render/RenderObjectHelper.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/RawImage.h"

#include <algorithm>
#include <array>

namespace Zor {

namespace {

// The template folder of each slot type (EDressType order); the skin is a texture, not a template.
constexpr std::array<const char*, UIClosetHandler::kSlotCount> kSlotFolders = {nullptr, "Head", "Body", "Foot",
                                                                                "Neck"};
// The tab of each slot, in EDressType order.
constexpr std::array<const char*, UIClosetHandler::kSlotCount> kTabPaths = {
    "Bottom/SkinBtn", "Bottom/HeadBtn", "Bottom/BackBtn", "Bottom/FootBtn", "Bottom/NeckBtn"};
constexpr const char* kContentPath = "Bottom/SkinList/Viewport/Content";
// The entry template sits inside the list content itself, so OnCreate switches it off and the
// entries are cloned beside it.
constexpr const char* kItemPath = "Bottom/SkinList/Viewport/Content/SkinItem";
// The preview texture's depth buffer, in bits.
constexpr int kPreviewDepth = 16;

Framework::ResourceManager* Loader() {
    const Main* main = Main::Instance.get();
    return main ? main->resMng : nullptr;
}

// The dress of the fighter the user plays, not of the preview, which is rDress.
RoleDress* SelfDress() {
    Role* self = CameraMng::SelfRole();
    return self ? self->rDress.get() : nullptr;
}

} // namespace

UIClosetHandler::UIClosetHandler() : _life(std::make_unique<engine::Object>()) {}

UIClosetHandler::~UIClosetHandler() = default;

std::optional<std::string> UIClosetHandler::GetDressPrefabPath(const std::string& id) {
    const StaticData::SDDress* row = StaticData::SDDress::GetData(id);
    // The range is checked before the folder table is indexed. An unknown id, a type outside the
    // table and the skin slot all give no path; type 1 with the prefab name "Hat" would give
    // "Assets/ABData/Prefabs/Dress/Head/Hat".
    if (!row || row->type < 0 || row->type >= kSlotCount || !kSlotFolders[static_cast<size_t>(row->type)]) {
        return std::nullopt;
    }
    return std::string("Assets/ABData/Prefabs/Dress/") + kSlotFolders[static_cast<size_t>(row->type)] + "/" +
           row->prefabName;
}

UIClosetHandler* UIClosetHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIClosetHandler>(Framework::ClosetUI) : nullptr;
}

void UIClosetHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    // Tabs and entries belong to one screen object, so those of an earlier one are dropped before
    // the new one is bound.
    _dressBtnDic.clear();
    _dressItemDic.clear();
    _lastSelectItem.clear();
    for (int type = 0; type < kSlotCount; ++type) {
        _dressBtnDic[type] = std::make_unique<DressTypeBtn>(
            static_cast<EDressType>(type), UIChildLookup::Find(ui, kTabPaths[static_cast<size_t>(type)]), this);
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Bottom/Close")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    _mainRenderImg = UIChildLookup::Find<engine::RawImage>(ui, "RoleImg");
    if (engine::RawImage* image = _mainRenderImg.get()) {
        _displayDrag = image->gameObject()->AddComponent<RoleDisplayDrag>();
    }
    engine::GameObject* content = UIChildLookup::Find(ui, kContentPath);
    _closetPanel = content ? content->transform() : nullptr;
    _dressItemTmplate = UIChildLookup::Find(ui, kItemPath);
    if (engine::GameObject* item = _dressItemTmplate.get()) {
        item->SetActive(false);
    }
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
}

void UIClosetHandler::OnShow(const Data&) {
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendUIEvent(EGsUIEvent::OpenCloset);
    }
    // A preview left from an earlier show is reused; after OnCloseClick there is none and it is
    // built again.
    if (!_mainRender) {
        InitRedner();
    }
    if (RoleDress* dress = rDress.get()) {
        dress->RefreshSkin();
    }
    // Set directly because ChangeDisplay returns at once for the slot already shown, and a
    // reopened closet would then not be redrawn.
    _curDisPlayType = static_cast<int>(EDressType::Skin);
    RefreshDisplay();
    // OnCloseClick gives the input back; OnHide and OnClose do not touch it.
    SelfInput::Set(false);
}

void UIClosetHandler::OnHide() {
    ClearSelectItem();
    // While the closet is open its clicks change the stored costumes and the preview only, so the
    // fighter in play is told to refresh here.
    if (RoleDress* dress = SelfDress()) {
        dress->RefreshSkin();
    }
}

void UIClosetHandler::OnClose() {
    // Goes first: it calls into the selected entries, which the next line frees.
    ClearSelectItem();
    _dressItemDic.clear();
    _dressBtnDic.clear();
    tryedItemList.clear();
    DestroyPreview();
}

void UIClosetHandler::OnCloseClick() {
    DestroyPreview();
    SelfInput::Set(true);
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->HideUI(Framework::ClosetUI);
    }
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->HideClosetGuide();
    }
}

// Can be called twice in a row, as OnCloseClick and a later OnClose do: the references are emptied
// here, so the second call finds no rig. An empty _mainRender is also what tells OnShow to build a
// new preview.
void UIClosetHandler::DestroyPreview() {
    if (Framework::RenderObject* render = _mainRender.get()) {
        engine::Destroy(render->gameObject());
    }
    _mainRender = nullptr;
    rDress = nullptr;
    // The slot only ever pointed at the preview fighter, which goes with the rig.
    _previewPlayer.reset();
}

void UIClosetHandler::InitRedner() {
    Framework::ResourceManager* loader = Loader();
    engine::GameObject* rig = loader ? loader->InstantiatePrefab(kRenderObjPath) : nullptr;
    if (!rig) {
        engine::Log::Error(std::string("UICloset: no preview rig ") + kRenderObjPath + "; the closet shows no fighter");
        return;
    }
    Framework::RenderObject* render = rig->AddComponent<Framework::RenderObject>();
    // Stored before the fighter is made, so DestroyPreview can still remove the rig when
    // MakePreviewRole fails.
    _mainRender = render;
    engine::RawImage* image = _mainRenderImg.get();
    const auto* box = image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Rect area = box ? box->rect() : engine::Rect{0, 0, 1, 1};
    // The texture takes the picture's size in whole pixels, at least 1 each way: a width of 512.8
    // becomes 512, and one of 0.6 becomes 1 instead of 0. A picture without a rect also gets 1 by
    // 1.
    render->Init(std::max(1, static_cast<int>(area.width)), std::max(1, static_cast<int>(area.height)), kPreviewDepth);

    engine::GameObject* fighter = MakePreviewRole();
    if (!fighter) {
        return;
    }
    Role* role = fighter->GetComponent<Role>();
    if (RoleDisplayDrag* drag = _displayDrag.get()) {
        // The role needs no test, because MakePreviewRole returns only a fighter that has one.
        drag->SetARP(role->apr.get());
    }
    rDress = role->rDress;
    render->Refresh(fighter);
    Framework::RenderObjectHelper::SetImage(image, render);
}

engine::GameObject* UIClosetHandler::MakePreviewRole() {
    const StaticData::SDRole* row = StaticData::SDRole::GetData(kRoleId);
    Framework::ResourceManager* loader = Loader();
    engine::GameObject* fighter =
        row && loader ? loader->InstantiatePrefab(std::string(Const::ROLE_PATH) + row->prefabName) : nullptr;
    Role* role = fighter ? fighter->GetComponent<Role>() : nullptr;
    if (!role) {
        engine::Log::Error(std::string("UICloset: no fighter template for role \"") + kRoleId +
                           "\"; the closet shows no fighter");
        // A prefab that loaded but carries no Role would otherwise stay in the scene with nothing
        // holding it.
        if (fighter) {
            engine::Destroy(fighter);
        }
        return nullptr;
    }
    role->Init(RoleType::MainPlayer, kRoleId);
    // The slot takes the fighter without Player::SetRole: the preview must not join the round's alive
    // list nor survive scene loads like the user's own fighter, and the game's slot table never hears
    // of it, so nothing keeps pointing at it once the rig is destroyed.
    _previewPlayer = std::make_unique<Player>(kPreviewPlayerIdx, true);
    _previewPlayer->initRole = role;
    _previewPlayer->curRole = role;
    role->OnPlayerStartCtrl(kPreviewPlayerIdx, true);
    if (RoleWeapon* weapon = role->rWeapon.get()) {
        // From here on the fighter loses what only a playing one needs: weapon, own camera, body
        // collider, trail and sound listener. Each part is tested first, so a template without one
        // still gives a preview.
        weapon->DropWeapon(false);
    }
    if (MainCamera* camera = role->mainCamera.get()) {
        camera->gameObject()->SetActive(false);
    }
    role->SetBodyCollider(false);
    if (RoleView* view = role->rView.get()) {
        view->SetTrailState(ETrailState::None);
    }
    engine::GameObject* root = role->apr ? role->apr->Root.get() : nullptr;
    // The listener is looked up on the ragdoll's root; switched off, it keeps the preview from
    // being a place the game's sound is heard from.
    if (auto* listener = root ? root->GetComponent<engine::AudioListener>() : nullptr) {
        listener->SetEnabled(false);
    }
    return fighter;
}

void UIClosetHandler::ChangeDisplay(int dressType) {
    if (dressType == _curDisPlayType) {
        return;
    }
    // The selection belongs to the slot being left, so its border goes before the other list is
    // shown.
    ClearSelectItem();
    if (RoleDress* dress = rDress.get()) {
        dress->RefreshSkin();
    }
    _curDisPlayType = dressType;
    RefreshDisplay();
}

void UIClosetHandler::RefreshDisplay() {
    RefreshBtnState();
    BuildItems(_curDisPlayType);
    RefreshItemList();
    for (auto& [type, items] : _dressItemDic) {
        if (type != _curDisPlayType) {
            for (auto& item : items) {
                item->Hide();
            }
        }
    }
    auto& shown = _dressItemDic[_curDisPlayType];
    // Sorting happens here and not in RefreshItemList, so a piece just bought keeps its place
    // under the user's finger until the slot is displayed again. Equal values keep their order.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    for (auto& item : shown) {
        if (engine::GameObject* go = item->go.get()) {
            // Moving each entry to the end in sorted order leaves the siblings in that order,
            // behind the template and the hidden entries of other slots.
            go->transform()->SetAsLastSibling();
        }
    }
}

void UIClosetHandler::BuildItems(int dressType) {
    // A slot present in the map counts as built, even with an empty list.
    if (_dressItemDic.contains(dressType)) {
        return;
    }
    auto& items = _dressItemDic[dressType];
    engine::GameObject* tmpl = _dressItemTmplate.get();
    if (!tmpl) {
        return;
    }
    for (const StaticData::SDDress* row : StaticData::SDDress::GetByType(dressType)) {
        engine::GameObject* go = engine::Instantiate(tmpl, _closetPanel.get());
        // Named after its costume, so the list reads as the table does.
        go->name = row->id;
        // The template is switched off, so its clone has to be switched on.
        go->SetActive(true);
        auto item = std::make_unique<DressItem>(row, this);
        item->Init(go);
        items.push_back(std::move(item));
    }
}

void UIClosetHandler::RefreshItemList() {
    for (const auto& item : Items(_curDisPlayType)) {
        // Show also switches the entry on, so only the displayed slot's list may be refreshed
        // here.
        item->Show();
    }
}

void UIClosetHandler::SetSelectItem(DressItem* item) {
    if (!item) {
        return;
    }
    // The earlier selection is looked up within the item's own slot. Clicking the same entry again
    // keeps its border.
    if (DressItem* previous = SelectedItem(item->dressType); previous && previous != item) {
        previous->SetSelcted(false);
    }
    item->SetSelcted(true);
    // Only owned pieces go on the preview; an unowned one gets the border alone.
    if (item->Owned()) {
        if (RoleDress* dress = rDress.get()) {
            dress->AddDress(item->sdDress->id);
        }
    }
    _lastSelectItem[item->dressType] = item;
    RefreshItemList();
}

// Follows the stored pointers, so the entries must still exist when it is called.
void UIClosetHandler::ClearSelectItem() {
    for (auto& [type, item] : _lastSelectItem) {
        if (item) {
            item->SetSelcted(false);
        }
    }
    _lastSelectItem.clear();
}

void UIClosetHandler::RefreshBtnState() {
    for (auto& [type, button] : _dressBtnDic) {
        if (type == _curDisPlayType) {
            button->SetSelect();
        } else {
            button->SetUnSelect();
        }
    }
}

const std::vector<std::unique_ptr<DressItem>>& UIClosetHandler::Items(int dressType) const {
    static const std::vector<std::unique_ptr<DressItem>> none;
    // Searches with find because operator[] would insert an empty list, and BuildItems would then
    // take the slot as built. An absent slot gives a shared empty list, so callers can loop
    // without a test.
    const auto found = _dressItemDic.find(dressType);
    return found == _dressItemDic.end() ? none : found->second;
}

DressItem* UIClosetHandler::SelectedItem(int dressType) const {
    const auto found = _lastSelectItem.find(dressType);
    return found == _lastSelectItem.end() ? nullptr : found->second;
}

} // namespace Zor
