#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads one content asset's JSON field by field. Content comes from designers' files and from
// downloads, so any value may be of the wrong type. The first wrong field makes one error line naming
// the asset and the field; from then on `failed()` holds and the decoder gives the asset up, so it
// fails to load as a missing one would. Nothing here throws.
class AssetJson {
public:
    // `asset` names the asset in the error line, its kind first: "Material Assets/ABData/Hit.mat".
    explicit AssetJson(std::string asset) : asset_(std::move(asset)) {}

    // The text as JSON; nothing, with the reason in `error`, when it is not JSON (a number too large
    // for a double counts as not JSON).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    // The number as a float; nothing when it is no number or one a float cannot hold.
    static std::optional<float> Float(const nlohmann::json& number);
    // True, with `count` floats in `out`, when `list` is a list of exactly that many such numbers.
    static bool Floats(const nlohmann::json& list, float* out, size_t count);

    // The text as a JSON object; nothing, after the error line, when it is not one.
    std::optional<nlohmann::json> ParseObject(std::string_view text);

    // `object[key]` as a bool, an int, a float or a string; `fallback` when the key is absent. A value
    // of another type, or a number the type cannot hold, fails the read and gives the fallback.
    bool Bool(const nlohmann::json& object, std::string_view key, bool fallback);
    int Int(const nlohmann::json& object, std::string_view key, int fallback);
    float Number(const nlohmann::json& object, std::string_view key, float fallback);
    std::string String(const nlohmann::json& object, std::string_view key, std::string fallback = {});
    // The list at `key`: an empty one when absent, failing when the value is something else.
    const nlohmann::json& List(const nlohmann::json& object, std::string_view key);
    // True when `value`, the item at `index` of the list named by `key`, is an object; otherwise the
    // read fails.
    bool IsObject(const nlohmann::json& value, std::string_view key, size_t index);

    // Until it ends, the fields read belong to one part of the asset: inside the part "states[2]", the
    // field "speed" is reported as "states[2].speed".
    class Scope {
    public:
        Scope(AssetJson& json, std::string_view key, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AssetJson& json_;
        size_t outerLength_;
    };

    // An error line for a field the decoder leaves out and reads on without; none once the read failed,
    // since the asset is given up then.
    void Report(std::string_view key, std::string_view reason);
    // A field wrong in a way only the decoder can tell: the error line, and the read fails.
    void Fail(std::string_view key, std::string_view reason);
    bool failed() const { return failed_; }

    // Runs `read`, which returns the asset; null once a read failed, and null after the error line when
    // `read` lets a JSON error through.
    template <class Read> auto Guard(Read&& read) -> decltype(read()) {
        try {
            auto asset = read();
            return failed_ ? nullptr : asset;
        } catch (const nlohmann::json::exception& error) {
            Fail({}, error.what());
            return nullptr;
        }
    }

private:
    // The value at `key`, or null when the object lacks it or is no object.
    static const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);
    std::string FieldName(std::string_view key) const;

    std::string asset_;
    // The part of the asset now read, "" at the top.
    std::string part_;
    bool failed_ = false;
};

} // namespace engine
