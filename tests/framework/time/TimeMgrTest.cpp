/*
 * Checks time formatting, date arithmetic and the string helper against fixed inputs with known
 * results. Points in time go through TimeMgr as the 64-bit value from ToBinary, which carries the
 * clock kind beside the ticks, so the tests check that arithmetic keeps both. The device clock is
 * replaced for one test and put back at its end.
 */
#include "framework/time/TimeMgr.h"
#include "framework/time/DateTime.h"
#include "framework/util/StringHelper.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Framework;

namespace {

TEST(TimeMgrTest, FormatTimeWritesHoursMinutesAndSeconds) {
    // Negative input is treated as zero, and hours run on past a day instead of wrapping: 90061 =
    // 25 * 3600 + 60 + 1 gives 25:01:01.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},    {-5, "00:00:00"},    {59, "00:00:59"},      {3599, "00:59:59"},
        {3600, "01:00:00"}, {90061, "25:01:01"}, {360000, "100:00:00"}, {86400, "24:00:00"},
    };
    for (const auto& [sec, text] : cases) {
        EXPECT_EQ(TimeMgr::FormatTime(sec), text) << sec;
    }
}

TEST(TimeMgrTest, FormatTimeInMinDropsHoursBelowAnHourAndIsEmptyFromADay) {
    // Three ranges: minutes and seconds below 3600, with hours from there to 86399, and an empty
    // text from 86400. For example, 545 = 9 * 60 + 5 gives 09:05.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {-1, "00:00"},      {5, "00:05"},        {545, "09:05"}, {600, "10:00"},
        {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"}, {86400, ""},    {400000, ""},
    };
    for (const auto& [sec, text] : cases) {
        EXPECT_EQ(TimeMgr::FormatTimeInMin(sec), text) << sec;
    }
}

TEST(TimeMgrTest, BinaryFormHoldsTicksAndTheUtcKind) {
    DateTime time = DateTime::FromParts(2022, 4, 1, 12, 30, 15, 250, DateTimeKind::Utc);
    int64_t binary = time.ToBinary();
    // The top two bits hold the kind. The cast to unsigned keeps the shift from copying a sign bit
    // into the result.
    EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 1u) << "kind bits say UTC";
    // The low 62 bits are ticks of 100 ns, so the 250 ms show up as 2500000 of them.
    EXPECT_EQ(binary & ((int64_t{1} << 62) - 1), 637844130152500000) << "ticks since 0001-01-01";
    DateTime back = TimeMgr::GetCurrentTime(binary);
    EXPECT_EQ(back, time);
    EXPECT_EQ(std::tuple(back.Year(), back.Month(), back.Day(), back.Hour(), back.Minute(), back.Second(),
                         back.Millisecond()),
              std::tuple(2022, 4, 1, 12, 30, 15, 250));
}

TEST(TimeMgrTest, AddSecAndGetDtSecondAreInverse) {
    int64_t start = DateTime::FromParts(2021, 12, 31, 23, 59, 0, 0, DateTimeKind::Utc).ToBinary();
    // The steps cover no change, a move across the year's end, a move back and one of more than a
    // year. The difference is later minus start, so -3600 comes back as -3600 seconds, -60 minutes
    // and -1 hour.
    for (int64_t sec : {int64_t{0}, int64_t{61}, int64_t{-3600}, int64_t{86400} * 400}) {
        int64_t later = TimeMgr::AddSec(start, sec);
        EXPECT_DOUBLE_EQ(TimeMgr::GetDtSecond(start, later), static_cast<double>(sec)) << sec;
        EXPECT_DOUBLE_EQ(TimeMgr::GetDtMin(start, later), sec / 60.0) << sec;
        EXPECT_DOUBLE_EQ(TimeMgr::GetDtHour(start, TimeMgr::GetCurrentTime(later)), sec / 3600.0) << sec;
        EXPECT_EQ(static_cast<uint64_t>(later) >> 62, 1u) << "the kind survives";
    }
    // The start is 23:59:00 on the last day of 2021, so 60 seconds land exactly on the new year.
    DateTime newYear = TimeMgr::GetCurrentTime(TimeMgr::AddSec(start, 60));
    EXPECT_EQ(std::tuple(newYear.Year(), newYear.Month(), newYear.Day(), newYear.Hour()),
              std::tuple(2022, 1, 1, 0));
}

TEST(TimeMgrTest, GetToNextDaySecondsCountsToMidnightOfTheTimesClock) {
    // Exactly midnight gives a whole day, not 0. At 23:59:59.999 the milliseconds are left out of
    // the count, so 86400 - 86399 = 1 remains.
    const std::pair<DateTime, int> cases[] = {
        {DateTime::FromParts(2022, 4, 1, 0, 0, 0, 0, DateTimeKind::Utc), 86400},
        {DateTime::FromParts(2022, 4, 1, 23, 59, 59, 999, DateTimeKind::Utc), 1},
        {DateTime::FromParts(2024, 2, 29, 13, 14, 15, 0, DateTimeKind::Utc),
         86400 - 13 * 3600 - 14 * 60 - 15},
    };
    for (const auto& [time, seconds] : cases) {
        EXPECT_EQ(TimeMgr::GetToNextDaySeconds(time.ToBinary()), seconds);
    }
}

TEST(TimeMgrTest, DeviceTimeComesFromTheDeviceClockWhenNoNetworkTimeExists) {
    const DateTime fixed = DateTime::FromParts(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    DateTime::SetDeviceClock([&] { return fixed.Ticks(); });
    EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(false), fixed);
    // Asking for network time falls back to the device clock when there has been no sync.
    EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(true), fixed);
    EXPECT_EQ(TimeMgr::GetUTCCurrentTimeBinary(true), fixed.ToBinary());
    // The clock function refers to the local `fixed`, so it must be removed before this test
    // returns.
    DateTime::SetDeviceClock({});
}

TEST(StringHelperTest, FormatFillsPlaceholdersWithSpecsWidthsAndBraces) {
    EXPECT_EQ(StringHelper::Format("{0}.{1}", "Assets/a", "prefab"), "Assets/a.prefab");
    // D sets the least number of digits and the sign is not counted, so -3 with D2 becomes -03.
    EXPECT_EQ(StringHelper::Format("{0:D2}:{1:D3}|{2:D2}", 7, 5u, -3), "07:005|-03");
    // F1 rounds 2.26 to 2.3, and F without a number writes two decimals.
    EXPECT_EQ(StringHelper::Format("{0:F1} {1:F} {2}", 2.26, 1.0, 0.5), "2.3 1.00 0.5");
    // A positive width aligns to the right and a negative one to the left.
    EXPECT_EQ(StringHelper::Format("[{0,4}][{0,-4}]", 12), "[  12][12  ]");
    // Doubled braces are literal ones, so the outer pairs leave {1} around the value 1.
    EXPECT_EQ(StringHelper::Format("{{{0}}} {1}", 1, true), "{1} True");
    EXPECT_EQ(StringHelper::Format("{1}{0}", "b", "a"), "ab");
}

TEST(StringHelperTest, MalformedFormatsComeBackUnchangedWithAnError) {
    LogCapture log;
    // With one argument these are an index out of range, a name in place of a number, an unclosed
    // brace and a stray closing one. Each adds one error line.
    for (const char* format : {"{1}", "{x}", "{0", "a}b"}) {
        EXPECT_EQ(StringHelper::Format(format, 1), format);
    }
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST(StringHelperTest, ToLowerAndRemoveDropsTheSetAndLowersLetters) {
    const std::unordered_set<char32_t> spaceAndAmpersand{U' ', U'&'};
    EXPECT_EQ(StringHelper::ToLowerAndRemove("A b&C", &spaceAndAmpersand), "abc");
    // A null set removes nothing; the letters are still lowered.
    EXPECT_EQ(StringHelper::ToLowerAndRemove("A b&C", nullptr), "a b&c");
    const std::unordered_set<char32_t> cjkSpace{U'\u3000'};
    // Works on whole characters, not bytes: the wide space goes, and full-width, accented, Greek
    // and Cyrillic letters are lowered while the Chinese ones stay.
    EXPECT_EQ(StringHelper::ToLowerAndRemove("ＡＢ\u3000测试ÀΩЖ", &cjkSpace), "ａｂ测试àωж");
}

TEST(StringHelperTest, AppendJoinsTwoTexts) {
    EXPECT_EQ(StringHelper::Append("ab", "cd"), "abcd");
}

} // namespace
