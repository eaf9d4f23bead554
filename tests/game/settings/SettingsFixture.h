#pragma once

#include "tests/game/top/TopScreensFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/settings/UISettingHandler.h"

#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"

#include <functional>
#include <string>

namespace Zor {

// The settings screen and the new-grade popup on the shipped run, touched as the player does; the
// player reaches home in SettingsAtHomeFixture, or in the test itself.
class SettingsFixture : public TopScreensFixture {
protected:
    void TearDown() override {
        SetLanguage(ELanguageType::Ch);
        TopScreensFixture::TearDown();
    }

    // The language the game runs in: the main object's, which the name rules read, and the lookups'.
    static void SetLanguage(ELanguageType language) {
        MainObject()->languageType = static_cast<int>(language);
        LanguageHelper::SetLaunguage(language);
    }
    static void SetCups(int cups) { PlayerArchive::AddCups(cups - PlayerArchive::cups()); }

    // Opens the settings from the top bar's badge.
    static UISettingHandler* OpenSettings() {
        Tap(Child(Framework::TopUI, "Container/Setting"));
        Frames(2);
        return UISettingHandler::Get();
    }
    static void CloseSettings() {
        Tap(Child(Framework::UISetting, "Bg/Close"));
        Frames(2);
    }
    // Opens the rename panel, types the name and confirms it.
    static void Rename(const std::string& name) {
        Tap(Child(Framework::UISetting, "Bg/Item_1/InputField"));
        Child(Framework::UISetting, "Panel/InputField")->GetComponent<engine::InputField>()->SetText(name);
        Tap(Child(Framework::UISetting, "Panel/Confirm"));
    }

    static const engine::Sprite* SpriteOf(int32_t id, const std::string& path) {
        engine::GameObject* child = Child(id, path);
        const auto* picture = child ? child->GetComponent<engine::Image>() : nullptr;
        return picture ? picture->sprite().get() : nullptr;
    }
    static std::string SpriteName(int32_t id, const std::string& path) {
        const engine::Sprite* shown = SpriteOf(id, path);
        return shown ? shown->name() : "<none>";
    }
    // Whether the picture's sprite comes from the English lettering atlas (the Chinese lettering is in
    // the badge atlas).
    static bool FromEnglishAtlas(int32_t id, const std::string& path) {
        const engine::Sprite* shown = SpriteOf(id, path);
        return shown && shown->path == kEnglishAtlas;
    }
    static constexpr const char* kEnglishAtlas = "Assets/ABData/Textures/UI/Language.png";

    // The saved user document as the next launch reads it.
    static void WithUserInfoOnDisk(const std::function<void(const UserInfoDoc&)>& check) {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        check(*docs->userInfoDoc());
        engine::Runtime::Get().DestroyNow(object);
    }
};

class SettingsAtHomeFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ASSERT_NE(AtHome(), nullptr);
    }
};

} // namespace Zor
