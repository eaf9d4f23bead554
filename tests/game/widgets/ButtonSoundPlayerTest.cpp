/*
 * Checks that a button's click reaches the sound-effect player through ButtonSoundPlayer, and that
 * the shipped screens carry that component. The component looks for a Button on its own object
 * when it is created and listens to onClick, so the order in which the two are added decides
 * whether a click is heard. The tests fire onClick directly and read the outcome from AudioMgr's
 * table of sources.
 */
#include "WidgetFixture.h"

#include "game/startup/ScreenRegistry.h"
#include "game/widgets/ButtonSoundPlayer.h"

#include "engine/assets/Prefab.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/widgets/Button.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

class ButtonSoundPlayerTest : public WidgetFixture {
protected:
    // A button with the click sound, as a template gives it: the button first, then its sound.
    static engine::Button* MakeButton(float volume = 0.5f) {
        engine::GameObject* object = engine::GameObject::Create("Btn");
        // The object stays inactive while it is put together, so the path and the volume are set
        // before it first becomes active.
        object->SetActive(false);
        auto* button = object->AddComponent<engine::Button>();
        auto* sound = object->AddComponent<ButtonSoundPlayer>();
        sound->audioPath = "click.ogg";
        sound->volume = volume;
        object->SetActive(true);
        return button;
    }
};

TEST_F(ButtonSoundPlayerTest, AClickPlaysTheSoundOnceFlatWithItsLoudnessAndTheUsualFallOff) {
    engine::Button* button = MakeButton(0.5f);
    EXPECT_EQ(button->gameObject()->GetComponent<ButtonSoundPlayer>()->_btn.get(), button);
    button->onClick.Invoke();
    ASSERT_EQ(OnlySound(), "click");
    // The arguments after the volume are a fall-off from 0.1 to 100 and a blend of 0, which is
    // fully flat.
    ExpectPlaysOnce(*Playing().front(), 0.5f, 0.1f, 100, 0);
}

TEST_F(ButtonSoundPlayerTest, WithoutAButtonOrWithSoundEffectsOffNothingPlays) {
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* sound = plain->AddComponent<ButtonSoundPlayer>();
    sound->audioPath = "click.ogg";
    EXPECT_FALSE(sound->_btn);
    // A button added later was not there at creation: it gets no sound.
    plain->AddComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Framework::AudioMgr::_audioDic.empty());

    engine::Button* button = MakeButton();
    // Sound is switched off after the button is wired, so the silence comes from the switch and
    // not from a missing listener.
    Framework::AudioMgr::SetCanPlayAudio(false);
    button->onClick.Invoke();
    EXPECT_TRUE(Framework::AudioMgr::_audioDic.empty());
}

TEST_F(ButtonSoundPlayerTest, AButtonThatOutlivesItsSoundClicksSilently) {
    engine::Button* button = MakeButton();
    engine::Runtime::Get().DestroyComponentNow(button->gameObject()->GetComponent<ButtonSoundPlayer>());
    // The component must take its listener off the button when it is destroyed; one left behind
    // would be called for an object that is gone.
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    button->onClick.Invoke();
    EXPECT_TRUE(Framework::AudioMgr::_audioDic.empty());
}

TEST_F(ButtonSoundPlayerTest, EveryButtonOfEveryScreenClicks) {
    // Every registered screen, and the templates the start scene and the home screen make themselves.
    std::vector<std::string> templates = {"HomeItem", "UIPrivacy", "Splash"};
    for (const ScreenRegistry::Entry& entry : ScreenRegistry::Entries()) {
        templates.emplace_back(entry.templateName);
    }
    size_t checked = 0;
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        const auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/UI/" + name);
        ASSERT_TRUE(prefab);
        engine::GameObject* view = engine::Instantiate(*prefab);
        std::vector<engine::Button*> buttons;
        view->GetComponentsInChildren(buttons, true);
        for (engine::Button* button : buttons) {
            const auto* sound = button->gameObject()->GetComponent<ButtonSoundPlayer>();
            ASSERT_NE(sound, nullptr) << button->gameObject()->name;
            EXPECT_EQ(sound->audioPath, "click.ogg");
        }
        checked += buttons.size();
        engine::Runtime::Get().DestroyNow(view);
    }
    // A template without buttons passes the inner loop unchecked, so the total must exceed one
    // button per template on average to show that the search really found them.
    EXPECT_GT(checked, templates.size());
}

} // namespace
} // namespace Zor
