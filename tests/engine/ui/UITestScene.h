/*
 * Gives UI tests a known starting state and short ways to build and drive a scene. SetUp clears
 * the engine's global state, fixes a 720 x 1280 screen and adds the input and canvas systems;
 * TearDown clears the state again so that it does not reach the next test. A test then makes a
 * canvas, hangs elements under it, and runs frames of fixed length or injects touches. HitNames
 * and ExpectRect help to check the result.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh runtime with the input and canvas systems, and helpers that build canvases and elements.
class UITestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // These are process-wide objects that may still hold state from earlier code. The runtime
        // is reset before the systems are added, so that they join the fresh one.
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Screen::SetSize(720, 1280);
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        engine::CanvasSystem::Install();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    static engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0,
                                      glm::vec2 reference = {720, 1280}, float match = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = reference;
        scaler->matchWidthOrHeight = match;
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        object->AddComponent<engine::GraphicRaycaster>();
        // Fits the canvas at once, so that rectangles can be read before the first frame runs. The
        // scaler is filled in beforehand so that its values are in place for the fit.
        canvas->FitScreen(engine::CanvasSystem::screenSize());
        return canvas;
    }

    // A child element with its anchors, pivot, position and size.
    static engine::RectTransform* MakeRect(engine::Component* parent, const char* name, glm::vec2 anchorMin,
                                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                                           glm::vec2 size) {
        engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        // With equal min and max anchors, size is the element's own size; with anchors apart it is
        // added to the span between them, so zero fills that span.
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }

    // A centred element of the given size at the given position.
    static engine::RectTransform* MakeBox(engine::Component* parent, const char* name, glm::vec2 position,
                                          glm::vec2 size) {
        return MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    }

    // A centred image of the given size at the given position.
    static engine::Image* MakeImage(engine::Component* parent, const char* name, glm::vec2 position,
                                    glm::vec2 size) {
        return MakeBox(parent, name, position, size)->gameObject()->AddComponent<engine::Image>();
    }

    static engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // A fixed step keeps timing free of the real clock: 60 frames are one second.
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }

    // The names of the graphics under a screen point, topmost first.
    static std::vector<std::string> HitNames(glm::vec2 screenPoint) {
        std::vector<engine::GraphicRaycaster::Hit> hits;
        // The result of current() is used unchecked, so an event system must exist by now, such as
        // one from MakeEventSystem.
        engine::EventSystem::current()->RaycastAll(screenPoint, hits);
        std::vector<std::string> names;
        for (const auto& hit : hits) {
            // Keeps the order of the hits; elements sharing a name show up as repeated entries.
            names.push_back(hit.graphic->gameObject()->name);
        }
        return names;
    }

    // Equal to a hundredth of a unit on every side.
    static void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
        // These checks are not fatal, so one wrong side does not hide the others.
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        EXPECT_NEAR(actual.width, expected.width, 0.01f);
        EXPECT_NEAR(actual.height, expected.height, 0.01f);
    }

    // One finger action, seen by the event system in the next frame.
    static void Touch(engine::Input::TouchAction action, glm::vec2 position, int finger = 0) {
        // The injected action waits for a frame to read it, so a tap is two calls, press and
        // release, and takes two frames.
        engine::Input::InjectTouch(finger, action, position);
        Frame();
    }
};
