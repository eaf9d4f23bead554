#pragma once

#include <optional>
#include <string>

namespace engine {

// Where content comes from: the shipped files. Callers never see which source serves them.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The bytes of the asset at a path ("Assets/ABData/..."), or nothing.
    virtual std::optional<std::string> ReadAsset(const std::string& path) = 0;
    // The bytes of the sub-asset of that name (one sprite of an atlas), or nothing. A source of plain
    // content files finds an atlas's sprites in the sheet beside its image; a broken sheet is an error
    // line and nothing.
    virtual std::optional<std::string> ReadSubAsset(const std::string& path, const std::string& name);
    // The text of the scene with that name, or nothing.
    virtual std::optional<std::string> ReadScene(const std::string& name) = 0;
    // Whether a scene of that name ships, so a load of an unknown scene can be refused up front.
    virtual bool HasScene(const std::string& name) { return ReadScene(name).has_value(); }
};

} // namespace engine
