#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Zor {

class HomeTrigger;

// The furniture buy pop-up of the home screen: the item of the spot the user's character stands on,
// its price and a buy button. It lives under the screen's canvas and goes with the screen.
class UIHomeItem {
public:
    static constexpr const char* kInterstitialPlacement = "game_db";
    static constexpr const char* kShortOfGoldKey = "UINotice_Jinbibugou";

    static constexpr const char* kTemplatePath = "Assets/ABData/Prefabs/UI/HomeItem";

    // Makes the pop-up from its template under parent (its own local position kept), hidden until
    // shown; a template that does not load is an error line and a pop-up that shows nothing.
    explicit UIHomeItem(engine::Transform* parent);

    void Show(HomeTrigger* trigger);
    void Hide();
    void OnBuyClick();

    engine::GameObject* go() const { return _go.get(); }
    engine::RectTransform* rt() const { return _rt.get(); }
    bool show() const { return _show; }
    const HomeTrigger* homeTrigger() const { return _homeTrigger.get(); }

private:
    engine::Ref<engine::GameObject> _go;
    // The spot shown.
    engine::Ref<HomeTrigger> _homeTrigger;
    // The pop-up is showing.
    bool _show = false;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _name;
};

} // namespace Zor
