/*
 * Fetches a named parameter over HTTP and turns the reply into seconds. Request hands the raw body
 * to its callback; SecondsIn then takes such a body through Parse, which reads the JSON into
 * strings, and converts the value to a float. An unusable body ends as an empty optional rather
 * than an exception, so a caller can simply keep the value it already has.
 */
#include "services/ads/IntervalRsp.h"

#include "framework/net/HttpHelper.h"
#include "framework/tasks/CoroutineHelper.h"
#include "services/sdk/PublisherService.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Zor {

namespace {

constexpr const char* kHost = "Ads_Timer";
constexpr const char* kPath = "/param/get";
// Six attempts in all.
constexpr int kRetries = 5;

// A key's text; a number is taken in its JSON spelling, anything else reads as empty.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end()) {
        return {};
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    // The number 45.5 becomes "45.5" and so reads like the string "45.5"; true, null or a nested
    // object becomes "".
    return found->is_number() ? found->dump() : std::string();
}

} // namespace

std::optional<IntervalRsp> IntervalRsp::Parse(std::string_view text) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the object test below refuses along with arrays and bare numbers.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return IntervalRsp{TextOf(json, "paramName"), TextOf(json, "paramValue"), TextOf(json, "remark")};
}

std::optional<float> IntervalRsp::SecondsIn(const std::optional<std::string>& body,
                                            std::string_view paramName) {
    const std::string name(paramName);
    if (!body) {
        engine::Log::Warning("[ads] the parameter service gave no " + name + ": the default gap stays");
        return std::nullopt;
    }
    const std::optional<IntervalRsp> reply = Parse(*body);
    if (!reply) {
        engine::Log::Warning("[ads] the parameter service's reply for " + name +
                             " is no parameter record: the default gap stays");
        return std::nullopt;
    }
    const std::string& text = reply->paramValue;
    float seconds = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be the number: "45.5" gives 45.5, while "45s" stops at the s and is
    // refused. from_chars also accepts "inf" and "nan", hence the finite test. Zero passes and
    // means no wait.
    if (text.empty() || error != std::errc() || stop != text.data() + text.size() ||
        !std::isfinite(seconds) || seconds < 0) {
        engine::Log::Warning("[ads] the parameter " + name + " is no gap in seconds (\"" + engine::Log::OutsideText(text) +
                             "\"): the default gap stays");
        return std::nullopt;
    }
    engine::Log::Info("[ads] the parameter " + name + " sets a gap of " + engine::Log::OutsideText(text) + " s");
    return seconds;
}

void IntervalRsp::Request(std::string_view paramName, std::function<void(std::optional<std::string>)> done) {
    const std::string root = PublisherService::Url(kPath);
    // The callback is dropped uncalled here, so a caller must have its default in place before
    // asking.
    if (root.empty()) {
        return;
    }
    // The name enters the query unescaped, so it must hold only characters that a URL takes as
    // they are.
    Framework::CoroutineHelper::instance().DoFunc(
        kHost, Framework::HttpHelper::Get(root + "?key=" + std::string(paramName), kRetries,
                                          Framework::HttpHelper::TextCallback(std::move(done))));
}

} // namespace Zor
