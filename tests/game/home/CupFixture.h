#pragma once

#include "tests/engine/core/LogCapture.h"
#include "tests/game/rules/RulesFixture.h"

#include "framework/resources/ResourceManager.h"

#include "engine/scene/Behaviour.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <string>

namespace Zor {

// The home island started with the user's character standing on it, and the shipped cup pieces.
class CupFixture : public RulesFixture {
protected:
    static constexpr const char* kCups = "Assets/ABData/Prefabs/Cups/";

    void StartHomeWithSelf() {
        StartHome();
        self = MakeSelf({0, 1, 0});
        ASSERT_NE(self, nullptr);
    }
    // A shipped cup piece made on the island, started.
    template <class T> static T* Make(const std::string& templateName, const glm::vec3& at = {20, 0, 20}) {
        engine::GameObject* go =
            Main::Instance->resMng->InstantiatePrefab(kCups + templateName, at, glm::quat(1, 0, 0, 0));
        T* piece = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(piece, nullptr) << "no shipped template " << templateName;
        Frames(1);
        return piece;
    }
    // The home scene's piece, or the shipped template made on the island when the scene has none.
    template <class T> static T* Piece(const std::string& templateName) {
        if (T* scene = T::instance.get()) {
            return scene;
        }
        return Make<T>(templateName);
    }
    // Runs the task on the host until it ends, calling watch every frame; false when it never ended.
    template <class Watch>
    static bool RunToEnd(engine::Behaviour& host, engine::Task task, Watch&& watch) {
        const engine::Coroutine routine = host.StartCoroutine(std::move(task));
        return FramesUntil([&] {
                   watch();
                   return !routine.IsRunning();
               }) >= 0;
    }
    // No error line of the named part was written.
    static void ExpectNoErrorFrom(const LogCapture& log, const std::string& part) {
        for (const std::string& line : log.lines) {
            EXPECT_FALSE(line.starts_with("error: " + part)) << line;
        }
    }

    Role* self = nullptr;
};

} // namespace Zor
