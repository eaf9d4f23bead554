#include "framework/wordfilter/WordFilter.h"

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Framework {
namespace {

struct Case {
    std::string words;
    std::string text;
    bool sensitive;
    std::string masked;
};

class WordFilterCases : public ::testing::TestWithParam<Case> {};

TEST_P(WordFilterCases, FindsAndMasksOnTheNormalisedText) {
    const Case& c = GetParam();
    WordFilter filter = WordFilter::Create(c.words);
    EXPECT_EQ(filter.HasSensitiveWords(c.text), c.sensitive) << c.text;
    EXPECT_EQ(filter.FilterSensitiveWords(c.text), c.masked) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    WordFilter, WordFilterCases,
    ::testing::Values(
        // Upper case and a space are normalised away.
        Case{"abc,de,", "xAB c", true, "x** *"}, Case{"abc,de,", "abd", false, "abd"},
        // The failed partial "a" followed by "d" is retried from its second character.
        Case{"abc,de,", "ad e", true, "a* *"},
        // The shorter word ends first and the walk restarts after it.
        Case{"ab,abc,", "abcd", true, "**cd"},
        // A hyphen is not removed, so it breaks the word.
        Case{"de,", "a d-e", false, "a d-e"}, Case{"de,", "a de", true, "a **"},
        Case{"de,", "d&e", true, "*&*"},
        // Matches do not overlap: "aa" is marked twice in "aaaa", and the lone "a" left stays.
        Case{"aa,", "aaaaa", true, "****a"},
        // A partial match left at the end stays unmarked.
        Case{"abc,", "xxab", false, "xxab"},
        // A retry from the second character finds a word overlapping the failed partial.
        Case{"abc,bcd,", "abcbcd", true, "******"}, Case{"abd,bc,", "abc", true, "a**"},
        Case{"笨蛋,", "你是 笨蛋吗", true, "你是 **吗"}, Case{"ab,", "", false, ""},
        // Consecutive commas are ignored; a last word without its comma is not added.
        Case{",,ab,,cd", "cd", false, "cd"}, Case{",,ab,,cd", "xab", true, "x**"}));

TEST(WordFilter, AWordPastTwentyOneCharactersLogsEachDroppedOneAndKeepsTheFirstTwentyOne) {
    const std::string first21 = "abcdefghijklmnopqrstu";
    LogCapture log;
    WordFilter filter(first21 + "vwxy,");
    EXPECT_EQ(log.lines, std::vector<std::string>(4, "error: " + first21));
    EXPECT_TRUE(filter.HasSensitiveWords(first21));
    EXPECT_FALSE(filter.HasSensitiveWords(first21.substr(0, 20)));
}

TEST(WordFilter, AListWithoutSeparatorsLogsTheFirstDroppedCharactersAndThenOnlyHowManyMore) {
    const std::string first21 = "abcdefghijklmnopqrstu";
    std::string words(100000, 'a');
    words.replace(0, first21.size(), first21);
    LogCapture log;
    WordFilter filter(words);
    const size_t dropped = words.size() - first21.size();
    ASSERT_EQ(log.lines.size(), WordFilter::kMaxDroppedCharacterLines + 1);
    EXPECT_EQ(log.lines.front(), "error: " + first21);
    EXPECT_EQ(log.lines[WordFilter::kMaxDroppedCharacterLines - 1], "error: " + first21);
    EXPECT_EQ(log.lines.back(), "error: " + std::to_string(dropped - WordFilter::kMaxDroppedCharacterLines) +
                                    " more characters dropped from overlong words");
    // The cap is per list: building again logs afresh.
    log.lines.clear();
    filter.InitSensitiveWords(first21 + "vw,");
    EXPECT_EQ(log.lines, std::vector<std::string>(2, "error: " + first21));
}

TEST(WordFilter, InitSensitiveWordsReplacesTheTreeAndDestroyEmptiesIt) {
    WordFilter filter("ab,");
    EXPECT_TRUE(filter.InitSensitiveWords("cd,"));
    EXPECT_FALSE(filter.HasSensitiveWords("ab"));
    EXPECT_TRUE(filter.HasSensitiveWords("cd"));
    filter.Destroy();
    EXPECT_FALSE(filter.HasSensitiveWords("cd"));
}

TEST(WordFilter, TheShippedListIsWordsEachFollowedByAComma) {
    const std::filesystem::path saved = engine::Application::contentPath();
    engine::Application::SetContentPath(std::filesystem::canonical("/proc/self/exe").parent_path() /
                                        "content");
    std::optional<std::string> words = engine::BuiltinResources::Load("dirtworlds");
    engine::Application::SetContentPath(saved);
    ASSERT_TRUE(words);
    std::string_view body(*words);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) {
        body.remove_suffix(1);
    }
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back(), ',');

    WordFilter filter(*words);
    EXPECT_TRUE(filter.HasSensitiveWords("Ad Min"));
    EXPECT_TRUE(filter.HasSensitiveWords("我是官方"));
    EXPECT_FALSE(filter.HasSensitiveWords("Brawler"));
}

} // namespace
} // namespace Framework
