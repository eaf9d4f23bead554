/*
 * Builds a panel from JSON under each language and checks which of its children are active. The
 * language is set before the build, since the flags are read straight after it, with no frame or
 * later language change in between.
 */
#include "screens/LanguageHelper.h"
#include "screens/language/LanguageObjCoverter.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/serial/ObjectTree.h"
#include "engine/serial/SerialContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Zor;

// A template with objects A, B and C and a coverter listing (Ch, A), (En, B), an entry without an
// object, and C twice, last for English.
const char* const kTemplate = R"({"name": "Panel", "components": [
    {"type": "LanguageObjCoverter", "configs": [
        {"type": 0, "obj": {"ref": "A"}}, {"type": 1, "obj": {"ref": "B"}}, {"type": 1, "obj": null},
        {"type": 0, "obj": {"ref": "C"}}, {"type": 1, "obj": {"ref": "C"}}]}],
    "children": [{"name": "A", "components": []}, {"name": "B", "components": []},
                 {"name": "C", "components": []}]})";

class LanguageObjCoverterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override {
        engine::Runtime::Reset();
        // The language is kept outside the fixture, so it is put back for the tests that follow.
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
    }
};

TEST_F(LanguageObjCoverterTest, ShowsOnlyTheObjectsOfTheCurrentLanguage) {
    struct Case {
        ELanguageType language;
        bool a, b, c;
    };
    // C tells how repeated entries combine: under Ch its first entry would show it, but the later
    // En entry hides it, so the last one decides. The entry with a null object must not disturb
    // the others.
    for (const Case& c : {Case{ELanguageType::Ch, true, false, false}, Case{ELanguageType::En, false, true, true}}) {
        LanguageHelper::SetLaunguage(c.language);
        engine::SerialContext context;
        engine::GameObject* panel = engine::ObjectTree::Build(nlohmann::json::parse(kTemplate), nullptr,
                                                              engine::Runtime::Get().activeScene(), context);
        ASSERT_NE(panel, nullptr);
        const int language = static_cast<int>(c.language);
        // Looked up below this panel, because the panel of the earlier pass is not cleared away.
        EXPECT_EQ(panel->transform()->Find("A")->gameObject()->activeSelf(), c.a) << language;
        EXPECT_EQ(panel->transform()->Find("B")->gameObject()->activeSelf(), c.b) << language;
        EXPECT_EQ(panel->transform()->Find("C")->gameObject()->activeSelf(), c.c) << language;
    }
}

} // namespace
