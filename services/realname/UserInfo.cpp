/*
 * Copies a parsed status reply into the client's record; code text that from_chars cannot read
 * leaves 0.
 */
#include "services/realname/UserInfo.h"

#include "services/realname/RealNameInfoCBData.h"

#include <charconv>

namespace Zor {

UserInfo UserInfo::From(const RealNameInfoCBData& reply) {
    UserInfo user;
    std::from_chars(reply.code.data(), reply.code.data() + reply.code.size(), user.code);
    user.info = reply.obj;
    return user;
}

} // namespace Zor
