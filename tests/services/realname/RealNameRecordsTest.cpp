/*
 * Checks how reply texts of the verification service become records, without any network or
 * screen. Parse yields an empty optional for text it cannot use, so the tables put each raw reply
 * beside the number expected from it, or nullopt for a refusal. The last test carries a parsed
 * status reply on into the user record.
 */
#include "services/realname/RealNameCBData.h"
#include "services/realname/RealNameInfoCBData.h"
#include "services/realname/UserInfo.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

struct CodeCase {
    const char* text;
    // The code as the flow reads it; nothing when the reply is a JSON error.
    std::optional<int> code;
};

// A code may be a number or a string, but a string must be an integer from end to end: "12a" and "
// 0" are refused, and 99999999999 is refused because it does not fit an int.
TEST(RealNameRecordsTest, AVerificationReplyHasAnIntegerCodeOrIsAJsonError) {
    const CodeCase cases[] = {
        {R"({"code":"0","msg":"ok"})", 0},
        {R"({"code":"112008"})", 112008},
        {R"({"code":100003,"msg":"wrong"})", 100003},
        {R"({"code":"-1"})", -1},
        {R"({"code":""})", std::nullopt},
        {R"({"code":"12a"})", std::nullopt},
        {R"({"code":" 0"})", std::nullopt},
        {R"({"code":"99999999999"})", std::nullopt},
        {R"({"msg":"no code"})", std::nullopt},
        {R"({"code":true})", std::nullopt},
        {R"({"code":"0","msg":7})", std::nullopt},
        {R"(["code","0"])", std::nullopt},
        {"", std::nullopt},
        {"<html></html>", std::nullopt},
    };
    for (const CodeCase& reply : cases) {
        SCOPED_TRACE(reply.text);
        const std::optional<RealNameCBData> data = RealNameCBData::Parse(reply.text);
        // A failed Parse and an empty CodeValue count as the same result, so a row does not tell
        // which of the two refused the reply.
        EXPECT_EQ(data ? data->CodeValue() : std::nullopt, reply.code);
    }
}

struct StatusCase {
    const char* text;
    // The age; nothing when the reply cannot say it.
    std::optional<int> age;
};

// The age is required and must be a JSON integer, so "18" and 18.5 are refused. The code may be
// absent, and authed may be null or missing but not a string.
TEST(RealNameRecordsTest, AStatusReplyWithoutAnObjHoldingTheAgeIsAJsonError) {
    const StatusCase cases[] = {
        {R"({"code":"0","obj":{"authed":true,"age":18,"forced":false}})", 18},
        {R"({"code":0,"obj":{"age":17}})", 17},
        {R"({"obj":{"age":30,"authed":null}})", 30},
        {R"({"code":"0"})", std::nullopt},
        {R"({"code":"0","obj":null})", std::nullopt},
        {R"({"code":"0","obj":[18]})", std::nullopt},
        {R"({"code":"0","obj":{"authed":true}})", std::nullopt},
        {R"({"code":"0","obj":{"age":"18"}})", std::nullopt},
        {R"({"code":"0","obj":{"age":18.5}})", std::nullopt},
        {R"({"code":"0","obj":{"age":18,"authed":"yes"}})", std::nullopt},
        {"null", std::nullopt},
    };
    for (const StatusCase& reply : cases) {
        SCOPED_TRACE(reply.text);
        const std::optional<RealNameInfoCBData> data = RealNameInfoCBData::Parse(reply.text);
        EXPECT_EQ(data ? std::optional<int>(data->obj.age) : std::nullopt, reply.age);
    }
}

TEST(RealNameRecordsTest, TheUserRecordCopiesTheStatusReply) {
    const std::optional<RealNameInfoCBData> reply =
        RealNameInfoCBData::Parse(R"({"code":"200","obj":{"authed":true,"age":22,"forced":true}})");
    // Must stop the test on failure, as the optional is dereferenced next.
    ASSERT_TRUE(reply);
    const UserInfo user = UserInfo::From(*reply);
    EXPECT_EQ(user.code, 200);
    EXPECT_TRUE(user.info.authed);
    EXPECT_EQ(user.info.age, 22);
    EXPECT_TRUE(user.info.forced);
}

} // namespace
} // namespace Zor
