#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace StaticData {
class SDDress;
}

namespace Zor {

class UIClosetHandler;

// One costume entry of the closet list: its icon, name and price, the worn and not-owned markers and
// the wear and take-off buttons. The entry's own click selects the piece and dresses the preview.
class DressItem {
public:
    // Owned pieces sort ahead of every unowned one: their price less this.
    static constexpr int kOwnedSortBonus = 1000000;
    static constexpr const char* kIconAtlas = "Assets/ABData/Textures/UI/ClosetItem.png";

    DressItem(const StaticData::SDDress* row, UIClosetHandler* handler);

    // Binds the widgets of the entry object go and shows the row's icon and price.
    void Init(engine::GameObject* go);
    // Shows the entry with the buttons and markers of the piece's state.
    void Show();
    void Hide();
    void SetSelcted(bool select);
    // The price, less kOwnedSortBonus for an owned piece; 0 for an item without a row.
    static int GetSortValue(const DressItem& item);
    // Negative when this entry comes before other, positive when after, 0 for equal values.
    int CompareTo(const DressItem& other) const;

    void OnItemClick();
    void OnDressClick();
    void OnTakeOffClick();
    void OnBuyClick();
    void OnTryClick();
    void Clear() {}

    // The piece is the user's.
    bool Owned() const;
    bool selected() const { return _selected; }

    engine::Ref<engine::GameObject> go;
    const StaticData::SDDress* sdDress;
    // The row's slot (EDressType); -1 without a row.
    int dressType;

private:
    bool _selected = false;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::GameObject> _dressed;
    engine::Ref<engine::GameObject> _notOwned;
    engine::Ref<engine::GameObject> _buyBtn;
    engine::Ref<engine::GameObject> _dressBtn;
    engine::Ref<engine::GameObject> _takeoffBtn;
    engine::Ref<engine::GameObject> _tryBtn;
    engine::Ref<engine::GameObject> _selectBorder;
    engine::Ref<engine::Text> _price;
    // The screen; it owns this entry.
    UIClosetHandler* _handler;
};

} // namespace Zor
