/*
 * Places a meter ring at the cup podium in the world and draws its fill and numbers on request.
 * Create instantiates the template, binds the widgets and draws the stored meter through Refresh,
 * which hands PlayerArchive's count to Show; a caller can also give Show a count of its own. A
 * widget the template lacks is logged at creation and skipped afterwards, so each drawing method
 * tests its reference first.
 */
#include "screens/cards/UICupCircle.h"

#include "data/archives/PlayerArchive.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "game/home/CupHelper.h"
#include "game/home/HomeAssets.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

namespace {

// A widget of the ring by its name at any depth (the ring's canvas sits under a plain root, which the
// podium places in the world); an error line naming the template and the widget when it is missing.
template <class T> T* Widget(engine::GameObject* ring, const char* name) {
    engine::GameObject* child = ring->FindInChildren(name);
    T* widget = child ? child->GetComponent<T>() : nullptr;
    if (!widget) {
        engine::Log::Error(std::string("UICupCircle: the template ") + UICupCircle::kTemplatePath +
                           " lacks the widget " + name);
    }
    return widget;
}

} // namespace

std::unique_ptr<UICupCircle> UICupCircle::Create(CupHelper& helper) {
    const engine::Transform* at = helper.uiBottom.get();
    // The podium's own transform stands in when it has no uiBottom point.
    const engine::Transform* place = at ? at : helper.transform();
    engine::GameObject* go = HomeAssets::Instantiate(kTemplatePath, place->position(), place->rotation());
    if (!go) {
        engine::Log::Error(std::string("UICupCircle: cannot make the meter ring ") + kTemplatePath);
        return nullptr;
    }
    auto circle = std::make_unique<UICupCircle>();
    circle->_uiGo = go;
    circle->_canvas = go->GetComponentInChildren<engine::Canvas>(true);
    circle->FollowSelfCamera();
    circle->_circleImg = Widget<engine::Image>(go, "CircleFront");
    // Takes the first text found instead of a named one, so in the template the numbers have to
    // come before the DoubleCup text.
    circle->_circleProgress = go->GetComponentInChildren<engine::Text>(true);
    if (!circle->_circleProgress) {
        engine::Log::Error(std::string("UICupCircle: the template ") + kTemplatePath + " has no text");
    }
    circle->_doubleCup = Widget<engine::Text>(go, "DoubleCup");
    circle->ToggleDoubleCup(false);
    circle->Refresh();
    return circle;
}

void UICupCircle::Refresh() {
    Show(PlayerArchive::toBonusCoinCups());
}

// With 3 cups and an interval of 10 the fill is 0.3 and the text "3/10"; without Main or its
// config the interval counts as 0 and the text reads "3/0".
void UICupCircle::Show(int cups) {
    const Main* main = Main::Instance.get();
    const int interval = main && main->gameCfgDB ? main->gameCfgDB->toBattleCoinCupsInterval : 0;
    if (engine::Image* fill = _circleImg.get()) {
        // Without an interval the coin round never opens from the meter, so the ring stays empty.
        fill->fillAmount = interval > 0 ? static_cast<float>(cups) / static_cast<float>(interval) : 0.0f;
    }
    if (engine::Text* progress = _circleProgress.get()) {
        progress->SetText(std::to_string(cups) + "/" + std::to_string(interval));
    }
}

void UICupCircle::ToggleDoubleCup(bool val) {
    if (engine::Text* label = _doubleCup.get()) {
        label->SetEnabled(val);
    }
}

void UICupCircle::FollowSelfCamera() {
    if (engine::Canvas* canvas = _canvas.get()) {
        // The camera is read once per call, so this has to run again when the user's camera
        // changes.
        canvas->worldCamera = CameraMng::SelfCamera();
    }
}

// Dropping the UICupCircle does not call this; the owner calls it first to take the ring out of
// the scene.
void UICupCircle::Destroy() {
    if (engine::GameObject* go = _uiGo.get()) {
        engine::Destroy(go);
    }
}

} // namespace Zor
