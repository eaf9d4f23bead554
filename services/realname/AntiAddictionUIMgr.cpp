/*
 * Builds the verification screen from a built-in resource, switches its panels and carries the
 * typed data to the handler set in SendUserInfo. GetInstance makes two separate persistent
 * objects, the manager and the screen; Init must run after it, since the panel methods act only on
 * the references Init fills. Text moves from the input fields into userName and cardId when an
 * edit ends, and a click on the confirm button passes both on through DefineUserInfo.
 * OnRealNameSueecess destroys both objects and clears the static references, so a later
 * GetInstance starts over with a new pair that needs Init again.
 */
#include "services/realname/AntiAddictionUIMgr.h"

#include "services/realname/AntiAddictionSDK.h"

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <string_view>

namespace Zor {

namespace {

// The path is looked up from the screen's own transform, with slashes between levels. A null
// screen ends in the same error line as a missing part.
engine::GameObject* Part(engine::GameObject* screen, std::string_view path) {
    engine::Transform* part = screen ? screen->transform()->Find(path) : nullptr;
    if (!part) {
        engine::Log::Error(std::string("AntiAddictionUIMgr: the screen ") +
                           AntiAddictionUIMgr::kScreenResource + " has no " + std::string(path));
        return nullptr;
    }
    return part->gameObject();
}

template <class T> T* PartComponent(engine::GameObject* screen, std::string_view path) {
    engine::GameObject* part = Part(screen, path);
    T* component = part ? part->GetComponent<T>() : nullptr;
    // Part has already logged a missing object, so this line is only for an object that exists
    // without the wanted component; each failed lookup gives one error.
    if (part && !component) {
        engine::Log::Error(std::string("AntiAddictionUIMgr: ") + std::string(path) + " of the screen " +
                           AntiAddictionUIMgr::kScreenResource + " lacks its widget");
    }
    return component;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Null both when the resource is missing and when its bytes do not decode; GetInstance then keeps
// a manager without a screen.
engine::GameObject* MakeScreen() {
    std::optional<std::string> bytes = engine::BuiltinResources::Load(AntiAddictionUIMgr::kScreenResource);
    if (!bytes) {
        engine::Log::Error(std::string("AntiAddictionUIMgr: no built-in resource ") +
                           AntiAddictionUIMgr::kScreenResource +
                           ": the verification runs without its screen");
        return nullptr;
    }
    std::shared_ptr<engine::Prefab> prefab =
        engine::Prefab::Decode(AntiAddictionUIMgr::kScreenResource, *bytes);
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}

} // namespace

engine::Ref<AntiAddictionUIMgr> AntiAddictionUIMgr::intance;
engine::Ref<engine::GameObject> AntiAddictionUIMgr::UlxAddictionUI;

AntiAddictionUIMgr* AntiAddictionUIMgr::GetInstance() {
    if (AntiAddictionUIMgr* manager = intance.get()) {
        return manager;
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    intance = object->AddComponent<AntiAddictionUIMgr>();
    engine::GameObject* screen = MakeScreen();
    if (screen) {
        engine::DontDestroyOnLoad(screen);
    }
    // Stored even when null. Later calls return at the top while the manager lives, so a failed
    // load is not tried again until then.
    UlxAddictionUI = screen;
    return intance.get();
}

// To be called once for each manager: every call that finds the screen adds the listeners and the
// spinner's tween again. Without a screen the references stay unset, and the methods that show
// panels do nothing.
void AntiAddictionUIMgr::Init() {
    engine::GameObject* screen = UlxAddictionUI.get();
    if (!screen) {
        return;
    }
    RealNameCheckPanel = Part(screen, "RealNameCheckPanel");
    childTipPanel = Part(screen, "childTipPanel");
    Dialog = Part(screen, "Dialog");
    dialogtext = PartComponent<engine::Text>(screen, "Dialog/BG/Text");
    // The string is a lookup key and must match the object's name in the resource letter for
    // letter.
    loading = Part(screen, "laoding");
    InputName = PartComponent<engine::InputField>(screen, "RealNameCheckPanel/input/InputName");
    InputCard = PartComponent<engine::InputField>(screen, "RealNameCheckPanel/input/InputCard");
    Btn_define = PartComponent<engine::Button>(screen, "RealNameCheckPanel/Btn_define");
    quitButton = PartComponent<engine::Button>(screen, "childTipPanel/Btn_quitGame");
    // The spinner is not hidden with the others: it stays as the resource has it until StartReName
    // puts it away.
    SetActive(RealNameCheckPanel, false);
    SetActive(childTipPanel, false);
    SetActive(Dialog, false);
    if (engine::GameObject* spinner = loading.get()) {
        // 180 degrees in 0.5 s is a steady 360 degrees a second; the linear ease avoids slowing
        // down at the end of each loop.
        engine::Tweens::LocalRotate(spinner->transform(), {0, 0, 180}, kSpinSeconds)
            ->SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetLoops(-1);
    }
    // The widgets belong to the screen, a scene object of its own: they reach this manager by reference.
    const engine::Ref<AntiAddictionUIMgr> self(this);
    if (engine::InputField* field = InputName.get()) {
        field->onEndEdit.AddListener([self](const std::string& text) {
            if (self) {
                self->userName = text;
            }
        });
    }
    if (engine::InputField* field = InputCard.get()) {
        field->onEndEdit.AddListener([self](const std::string& text) {
            if (self) {
                self->cardId = text;
            }
        });
    }
    if (engine::Button* button = Btn_define.get()) {
        button->onClick.AddListener([self] {
            if (self) {
                self->DefineUserInfo();
            }
        });
    }
}

void AntiAddictionUIMgr::StartReName() {
    SetActive(RealNameCheckPanel, true);
    SetActive(loading, false);
}

void AntiAddictionUIMgr::OnRealNameParamFail(const std::string& msg) {
    engine::GameObject* dialog = Dialog.get();
    // The first message wins: with one shown at 0 s, another at 1 s is dropped and the dialog
    // closes at about 1.25 s. This also keeps a second hide timer from starting while the dialog
    // is up.
    if (!dialog || dialog->activeSelf()) {
        return;
    }
    if (engine::Text* text = dialogtext.get()) {
        text->SetText(msg);
    }
    dialog->SetActive(true);
    StartCoroutine(HideDialogLater());
}

engine::Task AntiAddictionUIMgr::HideDialogLater() {
    // Real time still advances when the game's time scale is zero, so a paused game does not hold
    // the dialog open.
    co_await engine::WaitForSecondsRealtime(kDialogSeconds);
    HideDialog();
}

void AntiAddictionUIMgr::HideDialog() {
    SetActive(Dialog, false);
}

void AntiAddictionUIMgr::IsOnChild() {
    SetActive(RealNameCheckPanel, false);
    SetActive(childTipPanel, true);
    engine::Button* button = quitButton.get();
    // The flag is raised only when there is a button to bind, and it keeps a repeated notice from
    // adding a second quit listener.
    if (button && !quitBound_) {
        quitBound_ = true;
        button->onClick.AddListener([self = engine::Ref<AntiAddictionUIMgr>(this)] {
            if (self) {
                self->QiutGame();
            }
        });
    }
}

void AntiAddictionUIMgr::OnRealNameSueecess() {
    if (engine::GameObject* screen = UlxAddictionUI.get()) {
        engine::Destroy(screen);
    }
    // The references are cleared by hand, so a GetInstance call right after this does not depend
    // on when the destruction takes effect.
    UlxAddictionUI = nullptr;
    intance = nullptr;
    engine::Destroy(gameObject());
}

void AntiAddictionUIMgr::DefineUserInfo() {
    // Calling an empty std::function would throw, so a click before the handler is set does
    // nothing. A field whose editing has never ended is sent as an empty string.
    if (SendUserInfo) {
        SendUserInfo(userName, cardId, AntiAddictionSDK::Instance()->userid);
    }
}

void AntiAddictionUIMgr::QiutGame() {
    engine::Log::Info("[RealName] a minor's launch ends at the notice: quit");
    engine::Application::Quit();
}

} // namespace Zor
