#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace Zor {

// The real-name verification screen: the built-in canvas "UlxAddictionUI" with a spinner while the
// service is asked, the input panel for the real name and the identity-card number, a short dialog
// for what went wrong, and the minor's notice whose only button quits. Lives on its own persistent
// scene object from the first use until the player passes.
class AntiAddictionUIMgr : public engine::Behaviour {
public:
    // What the confirm button runs: real name, card number, user id.
    using SendUserInfoHandler =
        std::function<void(const std::string& name, const std::string& card, const std::string& userId)>;

    static constexpr const char* kObjectName = "AntiAddictionUIMgr";
    // The built-in resource the screen is made from.
    static constexpr const char* kScreenResource = "UlxAddictionUI";
    // How long a dialog message stays, in seconds of real time.
    static constexpr float kDialogSeconds = 1.25f;
    // One half turn of the spinner, in seconds.
    static constexpr float kSpinSeconds = 0.5f;

    // The one manager; null before the first use and once the screen has closed.
    static engine::Ref<AntiAddictionUIMgr> intance;
    // The screen, kept across scene loads; null when the resource is missing or the screen closed.
    static engine::Ref<engine::GameObject> UlxAddictionUI;

    // The manager, made with its screen on first use.
    static AntiAddictionUIMgr* GetInstance();

    // Finds the screen's parts, hides the panels and the dialog, starts the spinner and binds the
    // input fields and the confirm button.
    void Init();
    // Shows the input panel and stops showing the spinner.
    void StartReName();
    // Shows msg in the dialog for a moment; dropped while the dialog is showing.
    void OnRealNameParamFail(const std::string& msg);
    // The player is a minor: the input panel goes, the notice with its quit button comes.
    void IsOnChild();
    // The player passed: the screen and the manager go.
    void OnRealNameSueecess();
    // The confirm button.
    void DefineUserInfo();
    void HideDialog();
    void QiutGame();

    // The texts of the two input fields, taken when their editing ends.
    std::string userName;
    std::string cardId;
    // Set by the flow once the input panel is open.
    SendUserInfoHandler SendUserInfo;

    // The screen's parts; null for a part the screen lacks (an error line names it).
    engine::Ref<engine::GameObject> RealNameCheckPanel;
    engine::Ref<engine::GameObject> childTipPanel;
    engine::Ref<engine::GameObject> Dialog;
    engine::Ref<engine::Text> dialogtext;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::InputField> InputName;
    engine::Ref<engine::InputField> InputCard;
    engine::Ref<engine::Button> Btn_define;
    // The minor's notice's "Btn_quitGame".
    engine::Ref<engine::Button> quitButton;

private:
    engine::Task HideDialogLater();
    // The quit handler is added once, however often the notice is shown.
    bool quitBound_ = false;
};

} // namespace Zor
