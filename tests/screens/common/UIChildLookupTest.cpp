/*
 * Checks path lookup below a screen object, for objects and for components, by the returned
 * pointer and the number of error lines together. The fixture builds the same small tree for each
 * test. An ErrorLines made before the lookups counts their errors alone: a hit must be silent, and
 * a miss must give null and one line.
 */
#include "tests/screens/common/ErrorLines.h"

#include "screens/common/UIChildLookup.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

namespace {

using Zor::UIChildLookup;

// A screen object "UIProbe(Clone)" with Frame/Title (a Text) and an inactive Frame/Icon (an Image).
class UIChildLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        screen = engine::GameObject::Create("UIProbe(Clone)");
        engine::GameObject* frame = engine::GameObject::Create("Frame", screen->transform());
        title = engine::GameObject::Create("Title", frame->transform());
        title->AddComponent<engine::Text>();
        icon = engine::GameObject::Create("Icon", frame->transform());
        icon->AddComponent<engine::Image>();
        // Switched off so that the Frame/Icon lookups show that inactive objects are found as
        // well.
        icon->SetActive(false);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    engine::GameObject* screen = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* icon = nullptr;
};

TEST_F(UIChildLookupTest, FindsObjectsAndComponentsByPathInactiveOnesIncluded) {
    ErrorLines errors;
    EXPECT_EQ(UIChildLookup::Find(screen, "Frame/Title"), title);
    EXPECT_EQ(UIChildLookup::Find<engine::Text>(screen, "Frame/Title"), title->GetComponent<engine::Text>());
    EXPECT_EQ(UIChildLookup::Find<engine::Image>(screen, "Frame/Icon"), icon->GetComponent<engine::Image>());
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(UIChildLookupTest, MissingPiecesAreNullAndOneErrorLineNamingTemplateAndChild) {
    struct Case {
        const char* path;
        bool asksText;
    };
    const Case cases[] = {
        {"Frame/Tilte", false},  // misspelt child
        {"Title", false},        // right name, wrong level
        {"Frame/Icon", true},    // child there, component not
        {"Frame/Gone/Deeper", true},
    };
    for (const Case& c : cases) {
        // One collector per case; a single one outside the loop would already hold two lines at
        // the second case.
        ErrorLines errors;
        // The two lookups return unrelated pointer types, so both are cast to give the conditional
        // one type.
        const void* found = c.asksText ? static_cast<const void*>(UIChildLookup::Find<engine::Text>(screen, c.path))
                                       : static_cast<const void*>(UIChildLookup::Find(screen, c.path));
        EXPECT_EQ(found, nullptr) << c.path;
        // Stops on a wrong count, because the checks below read element 0.
        ASSERT_EQ(errors.lines.size(), 1u) << c.path;
        // The quoted name lacks the object's "(Clone)" ending.
        EXPECT_NE(errors.lines[0].find("'UIProbe'"), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.path), std::string::npos) << errors.lines[0];
    }
}

TEST_F(UIChildLookupTest, NoScreenObjectIsAnErrorNotACrash) {
    ErrorLines errors;
    EXPECT_EQ(UIChildLookup::Find<engine::Text>(nullptr, "Frame/Title"), nullptr);
    EXPECT_EQ(UIChildLookup::Find<engine::Text>(nullptr, ""), nullptr);
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(UIChildLookupTest, AnEmptyPathAsksTheScreenObjectItself) {
    ErrorLines errors;
    EXPECT_EQ(UIChildLookup::Find<engine::Text>(screen, ""), nullptr);
    // The screen had no Text of its own; once it has one, the same call succeeds.
    ASSERT_EQ(errors.lines.size(), 1u);
    screen->AddComponent<engine::Text>();
    EXPECT_EQ(UIChildLookup::Find<engine::Text>(screen, ""), screen->GetComponent<engine::Text>());
}

} // namespace
