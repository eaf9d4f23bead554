/*
 * Fills the court's boards from the stored ball stock and score, keeps their canvases on the
 * camera of the user's character, and switches the net on after a delay. Awake looks the texts up
 * first, because the two refreshes it then calls write through those references. A part that is
 * not found is logged and stays null, and the refreshes and the net routine pass over it.
 */
#include "game/home/basketball/BasketballCourt.h"

#include "data/archives/PlayerArchive.h"
#include "framework/util/StringHelper.h"
#include "game/cameras/CameraMng.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

namespace Zor {

void BasketballCourt::Awake() {
    instance = this;
    _leftBall = FindText("UIBasetballLeft/Text");
    _th = FindText("UIScore/Th");
    _hun = FindText("UIScore/Hu");
    _ten = FindText("UIScore/Ten");
    _num = FindText("UIScore/Num");
    RefreshBall();
    RefreshScore();
    std::vector<engine::Canvas*> canvases;
    gameObject()->GetComponentsInChildren(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        _boards.emplace_back(canvas);
    }
}

// Set again each frame, so the boards follow when the character's camera is replaced.
void BasketballCourt::LateUpdate() {
    // The user's character's camera is the one on screen at home; the main camera looks elsewhere.
    engine::Camera* camera = CameraMng::SelfCamera();
    for (const engine::Ref<engine::Canvas>& board : _boards) {
        if (engine::Canvas* canvas = board.get()) {
            canvas->worldCamera = camera;
        }
    }
}

void BasketballCourt::Start() {
    StartCoroutine(ShowNetRoutine());
}

// Clears the shared pointer only while it still names this court, so a court whose Awake ran later
// keeps its place.
void BasketballCourt::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Only the first name is searched at depth; the rest is resolved from that object. "UIScore/Th"
// finds "UIScore", then looks up "Th" from it; a path without a slash is the first name alone.
engine::GameObject* BasketballCourt::FindPart(std::string_view path) const {
    const size_t cut = path.find('/');
    const std::string_view first = path.substr(0, cut);
    engine::GameObject* found = UIChildLookup::FindDeep(gameObject(), first);
    if (found && cut != std::string_view::npos) {
        engine::Transform* rest = found->transform()->Find(path.substr(cut + 1));
        found = rest ? rest->gameObject() : nullptr;
    }
    if (!found) {
        engine::Log::Error("BasketballCourt " + gameObject()->name + " has no \"" + std::string(path) + "\"");
    }
    return found;
}

engine::Text* BasketballCourt::FindText(std::string_view path) const {
    engine::GameObject* part = FindPart(path);
    engine::Text* text = part ? part->GetComponent<engine::Text>() : nullptr;
    // A missing part was already logged by FindPart, so only a part without a text is reported
    // here.
    if (part && !text) {
        engine::Log::Error("BasketballCourt: \"" + std::string(path) + "\" has no text");
    }
    return text;
}

engine::Task BasketballCourt::ShowNetRoutine() {
    _net = FindPart(kNetPath);
    // The net is looked up before the wait and checked again after it, since it can be destroyed
    // in between.
    co_await engine::WaitForSeconds(kNetDelay);
    if (engine::GameObject* net = _net.get()) {
        net->SetActive(true);
    }
}

void BasketballCourt::RefreshBall() {
    if (engine::Text* text = _leftBall.get()) {
        text->SetText(Framework::StringHelper::Format(LanguageHelper::GetText("LeftBasketBall"), PlayerArchive::ballCnt()));
    }
}

void BasketballCourt::RefreshScore() {
    const int s = std::min(PlayerArchive::ballScore(), kMaxScore);
    // A score of 1234 gives 1, 2, 3, 4 and 57 gives 0, 0, 5, 7, so leading zeros show. The texts
    // below must stay in this order.
    const int digits[] = {s / 1000, s % 1000 / 100, s % 100 / 10, s % 10};
    const engine::Ref<engine::Text>* texts[] = {&_th, &_hun, &_ten, &_num};
    for (size_t i = 0; i < std::size(digits); ++i) {
        if (engine::Text* text = texts[i]->get()) {
            text->SetText(std::to_string(digits[i]));
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BasketballCourt)
