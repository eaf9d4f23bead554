#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the outside services live and how long to wait for them: built-in defaults, overridden by the
// optional JSON object in "settings.json" of the data folder (a member per key, a string or an
// integer). Tests point the addresses at servers they run on loopback. Safe to read from any thread.
class Settings {
public:
    // Host name of the SNTP time server.
    static constexpr std::string_view TimeServer = "timeServer";
    // UDP port of the time server.
    static constexpr std::string_view TimeServerPort = "timeServerPort";
    // How long an SNTP exchange waits for the reply, in milliseconds.
    static constexpr std::string_view TimeServerTimeoutMs = "timeServerTimeoutMs";
    // URL whose text answer is the device's public IP address.
    static constexpr std::string_view IpEchoUrl = "ipEchoUrl";
    // Time-out of the public-IP lookup, which blocks its caller, in milliseconds.
    static constexpr std::string_view IpEchoTimeoutMs = "ipEchoTimeoutMs";
    // Root URL of the content update-file server.
    static constexpr std::string_view UpdateServerRoot = "updateServerRoot";
    // HTTP time-outs, in milliseconds: for the connection, and for each wait on the reply's bytes.
    static constexpr std::string_view HttpConnectTimeoutMs = "httpConnectTimeoutMs";
    static constexpr std::string_view HttpReadTimeoutMs = "httpReadTimeoutMs";
    // How long a request to a service may take in all, in milliseconds, and the most bytes its reply may
    // hold; a slower or longer reply fails as a network error. The login switch waits at least the 6 s
    // its notice allows.
    static constexpr std::string_view HttpDeadlineMs = "httpDeadlineMs";
    static constexpr std::string_view HttpMaxReplyBytes = "httpMaxReplyBytes";
    // The same for each download of the content update (its update file and its bundles).
    static constexpr std::string_view HttpDownloadDeadlineMs = "httpDownloadDeadlineMs";
    static constexpr std::string_view HttpMaxDownloadBytes = "httpMaxDownloadBytes";
    // The most bytes any reply may send before its body (status line and headers, on HTTPS with the
    // handshake); a reply with more fails as a network error, as a reply past its size does.
    static constexpr std::string_view HttpMaxHeaderBytes = "httpMaxHeaderBytes";
    // The publisher's user-policy page; the privacy dialog's text carries it as that link's id.
    static constexpr std::string_view UserPolicyUrl = "userPolicyUrl";
    // How the network is taken to be reachable: "lan" (the default, so a machine without internet still
    // starts), "carrier" and "none" answer that without probing, to try the game's mobile and offline
    // paths; "auto" probes the machine's interfaces.
    static constexpr std::string_view NetworkReachability = "networkReachability";
    // Root URL of the publisher's login-switch and parameter services; empty: the game runs without
    // them (the login passes, the parameters keep their defaults).
    static constexpr std::string_view PublisherServiceRoot = "publisherServiceRoot";
    // The publisher's application id of the game, sent with the login-switch request.
    static constexpr std::string_view PublisherAppId = "publisherAppId";
    // Root URL of the maker's own analytics service; empty: its client stays off.
    static constexpr std::string_view AnalysisServiceRoot = "analysisServiceRoot";
    // The key the maker's analytics service issued for the game, mixed into each record's signature.
    static constexpr std::string_view AnalysisAppSecret = "analysisAppSecret";
    // Root URL of the real-name verification service; empty: the game runs without the step.
    static constexpr std::string_view RealNameServiceRoot = "realNameServiceRoot";
    // The game's identifier at the verification service and the key it issued for the game (32
    // lower-case hexadecimal digits). Both go with every request; neither is ever logged.
    static constexpr std::string_view RealNameGameId = "game_id";
    static constexpr std::string_view RealNameGameSecret = "game_secret";
    // The font file of the canvas texts; it must cover Chinese and English.
    static constexpr std::string_view UiFontPath = "uiFontPath";

    // Replaces what is held with the defaults overridden by the file; a missing file keeps the
    // defaults. A broken file, or a member of the wrong type, is logged and ignored.
    static bool Load(const std::filesystem::path& file);
    // Back to the built-in defaults.
    static void Reset();

    // The value of a key; an unknown key is logged and reads as "" or 0.
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view key);
    // Changes a value for this run only, without writing the file.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
};

} // namespace engine
