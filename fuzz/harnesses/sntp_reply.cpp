/*
 * Points the time-server settings at a loopback server, hands that server the input as its reply
 * and runs one synchronizer exchange against it.
 */
#include "FuzzSupport.h"

#include "framework/time/NTPSynchronizer.h"

#include "engine/core/Settings.h"
#include "tests/framework/time/LoopbackSntpServer.h"

// The input is the time server's reply to one exchange.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // Static, so one server and its port serve the whole process.
    static LoopbackSntpServer server;
    engine::Settings::SetString(engine::Settings::TimeServer, "127.0.0.1");
    engine::Settings::SetInt(engine::Settings::TimeServerPort, server.port());
    engine::Settings::SetInt(engine::Settings::TimeServerTimeoutMs, 1000);
    server.SetCustomReply(fuzz::Text(data, size));
    Framework::NTPSynchronizer synchronizer;
    synchronizer.DoWork([](bool, const Framework::DateTime&) {});
    return 0;
}
