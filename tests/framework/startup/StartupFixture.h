#pragma once

#include "data/docs/DocMgr.h"
#include "data/docs/LoadSaveSystem.h"
#include "data/static/StaticDataLoader.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "screens/LanguageConvert.h"
#include "screens/LanguageHelper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/core/CanvasSystem.h"

#include "framework/startup/LogoController.h"
#include "framework/net/OpenHyperlinks.h"

#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Outline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

// A launch with the shipped content and language table, a data folder of its own, and a main object
// with the resource manager and the player's documents; frames of a fixed 1/60 s.
class StartupTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        // The templates name these types; a static library links a type, and its registration by name,
        // only into a program that refers to its source file. The raycaster's vtable is inline, so only
        // a call reaches its file.
        std::vector<engine::GraphicRaycaster::Hit> hits;
        engine::GameObject::Create("Probe")->AddComponent<engine::GraphicRaycaster>()->Raycast({0, 0}, hits);
        for (const std::type_info* type :
             {&typeid(engine::GraphicRaycaster), &typeid(engine::Outline), &typeid(Zor::LanguageConvert),
              &typeid(Framework::OpenHyperlinks), &typeid(Framework::LogoController)}) {
            ASSERT_FALSE(engine::ComponentRegistry::NameOf(*type).empty()) << type->name();
        }
        Framework::ResourcesLoader::Reset();
        // Templates name their sprites, materials and fonts by asset path, read from the shipped bundles
        // as the game reads them.
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        Launch();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData({"SDLaguage"}, "Assets/ABData/StaticData/"));
        Zor::LanguageHelper::SetLaunguage(Zor::ELanguageType::Ch);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Application::ResetQuit();
        Zor::LanguageHelper::SetLaunguage(Zor::ELanguageType::Ch);
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder);
    }

    // A fresh run over the same data folder.
    void Launch() {
        engine::Runtime::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        engine::CanvasSystem::Install();
        engine::TweenSystem::Install();
        Framework::LoadSaveSystem::Setup();
        engine::GameObject* object = engine::GameObject::Create("Main");
        engine::DontDestroyOnLoad(object);
        main = object->AddComponent<Zor::Main>();
        main->docMgr = object->AddComponent<Zor::DocMgr>();
        ASSERT_TRUE(main->docMgr->LoadAllDocument(""));
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    static engine::GameObject* Instantiate(const std::string& path) {
        return Framework::ResourceManager::instance->InstantiatePrefab(path);
    }
    // The root object of a template copy, in any loaded scene.
    static engine::GameObject* Copy(std::string_view name) {
        return engine::GameObject::Find(std::string(name) + "(Clone)");
    }
    static engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
        engine::Transform* child = root->transform()->Find(path);
        return child ? child->gameObject() : nullptr;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-startup-" + std::to_string(::getpid()));
    Zor::Main* main = nullptr;
};
