#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;

// Outside text keeps its printable characters and loses its power over the log's lines and the
// terminal: each control character becomes an escape on the one line.
TEST(LogOutsideTextTest, ControlCharactersBecomeEscapes) {
    const struct {
        const char* name;
        std::string text;
        std::string logged;
    } cases[] = {
        {"plain", "{\"success\":true}", "{\"success\":true}"},
        {"a forged line", "ok\n[error] LoadSaveSystem: gone\r\n", "ok\\n[error] LoadSaveSystem: gone\\r\\n"},
        {"a tab", "a\tb", "a\\tb"},
        {"terminal codes", "\x1b[2J\x7f\x01", "\\x1b[2J\\x7f\\x01"},
        {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
        {"other languages", "请求失败 é", "请求失败 é"},
        {"empty", "", ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Log::OutsideText(entry.text), entry.logged);
    }
}

// However long the text, the line keeps its first bytes, never half a character, and says how long it
// was; a text at the bound stays whole.
TEST(LogOutsideTextTest, ALongTextIsCutToTheBoundBeforeACharacter) {
    const std::string atBound(Log::kOutsideTextBytes, 'x');
    EXPECT_EQ(Log::OutsideText(atBound), atBound);

    const std::string huge(60000, '7');
    EXPECT_EQ(Log::OutsideText(huge), std::string(Log::kOutsideTextBytes, '7') + "... (60000 bytes)");

    // The three bytes of the last character would end one past the bound.
    const std::string wide = std::string(Log::kOutsideTextBytes - 2, 'x') + "中" + "tail";
    EXPECT_EQ(Log::OutsideText(wide), std::string(Log::kOutsideTextBytes - 2, 'x') + "... (" +
                                          std::to_string(wide.size()) + " bytes)");

    // Lines written past the bound are cut as well as escaped.
    std::string lines;
    while (lines.size() < 1000) {
        lines += "[error] forged\n";
    }
    const std::string logged = Log::OutsideText(lines);
    EXPECT_EQ(logged.find('\n'), std::string::npos);
    EXPECT_LT(logged.size(), Log::kOutsideTextBytes * 2);
}

} // namespace
