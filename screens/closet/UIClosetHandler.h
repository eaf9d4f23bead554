#pragma once

#include "screens/closet/DressItem.h"
#include "screens/closet/DressTypeBtn.h"

#include "framework/screens/IUIHandler.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RawImage;
class Transform;
} // namespace engine

namespace Framework {
class RenderObject;
}

namespace Zor {

class Player;
class RoleDisplayDrag;
class RoleDress;

// Screen 1003, the closet: the costume pieces of each slot, worn, taken off or tried on a live,
// rotatable picture of the user's alpaca fighter. The slot lists last until the home island closes the
// screen; the picture is built at each showing and destroyed at each close click.
class UIClosetHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kRenderObjPath = "Assets/ABData/Prefabs/Dress/RoleItemRenderObj";
    static constexpr const char* kRoleId = "VuroVir";
    static constexpr const char* kInterstitialPlacement = "game_lc";
    static constexpr const char* kNotOwnedTip = "GetFromBattleCard";
    // The preview's own player slot: the device's user, under an index no game slot uses.
    static constexpr int kPreviewPlayerIdx = -2;
    static constexpr int kSlotCount = 5;

    UIClosetHandler();
    ~UIClosetHandler() override;

    // The template path of a costume by its slot: "Assets/ABData/Prefabs/Dress/<Head|Body|Foot|Neck>/"
    // + the row's prefabName; nothing for an id without a row and for a skin.
    static std::optional<std::string> GetDressPrefabPath(const std::string& id);
    // The registered handler, open or not; null before start-up registered it.
    static UIClosetHandler* Get();

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnHide() override;
    void OnClose() override;

    void OnCloseClick();
    // Builds the preview: the render rig and the alpaca fighter on it.
    void InitRedner();
    // A tab's click: shows that slot, undoing pieces only tried on the preview.
    void ChangeDisplay(int dressType);
    void RefreshDisplay();
    // Shows the entries of the current slot again.
    void RefreshItemList();
    void SetSelectItem(DressItem* item);
    void ClearSelectItem();
    void RefreshBtnState();

    int curDisPlayType() const { return _curDisPlayType; }
    // The costume controller of the preview fighter; null while there is no preview.
    RoleDress* previewDress() const { return rDress.get(); }
    Framework::RenderObject* mainRender() const { return _mainRender.get(); }
    // The entries of a slot in their shown order; empty before its first display.
    const std::vector<std::unique_ptr<DressItem>>& Items(int dressType) const;
    // The selected entry of a slot, or null.
    DressItem* SelectedItem(int dressType) const;

    // Bound to the handler's life: advertisement callbacks never outlive it.
    engine::Object* life() const { return _life.get(); }

    std::vector<std::string> tryedItemList;

private:
    std::unique_ptr<engine::Object> _life;
    // Makes the entries of the slot from the costume table, on its first display.
    void BuildItems(int dressType);
    // The fighter shown in the preview, initialised as the user's but registered in no game list.
    engine::GameObject* MakePreviewRole();
    void DestroyPreview();

    engine::Ref<engine::GameObject> _ui;
    // The entry template, kept inactive in the list.
    engine::Ref<engine::GameObject> _dressItemTmplate;
    std::map<int, std::vector<std::unique_ptr<DressItem>>> _dressItemDic;
    int _curDisPlayType = 0;
    std::map<int, std::unique_ptr<DressTypeBtn>> _dressBtnDic;
    // The list content, the entries' parent.
    engine::Ref<engine::Transform> _closetPanel;
    std::map<int, DressItem*> _lastSelectItem;
    engine::Ref<Framework::RenderObject> _mainRender;
    engine::Ref<engine::RawImage> _mainRenderImg;
    engine::Ref<RoleDisplayDrag> _displayDrag;
    engine::Ref<RoleDress> rDress;
    // The preview fighter's player slot; no game list knows it, and it goes with the preview.
    std::unique_ptr<Player> _previewPlayer;
};

} // namespace Zor
