#pragma once

#include "engine/assets/AssetSource.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace bench {

// The shipped content with some of its scenes edited as they are read, so a benchmark can play the
// game's own road over a variant of its scenes (more spawn points) without a content build of its own.
class EditedScenes : public engine::AssetSource {
public:
    using Edit = std::function<std::string(std::string)>;

    explicit EditedScenes(std::unique_ptr<engine::AssetSource> shipped) : shipped_(std::move(shipped)) {}

    // The scene of that name is handed through the edit whenever it is read.
    void Add(std::string name, Edit edit) { edits_.emplace(std::move(name), std::move(edit)); }

    std::optional<std::string> ReadAsset(const std::string& path) override { return shipped_->ReadAsset(path); }
    std::optional<std::string> ReadSubAsset(const std::string& path, const std::string& name) override {
        return shipped_->ReadSubAsset(path, name);
    }
    std::optional<std::string> ReadScene(const std::string& name) override {
        std::optional<std::string> text = shipped_->ReadScene(name);
        if (auto found = edits_.find(name); text && found != edits_.end()) {
            text = found->second(std::move(*text));
        }
        return text;
    }
    bool HasScene(const std::string& name) override { return shipped_->HasScene(name); }

private:
    std::unique_ptr<engine::AssetSource> shipped_;
    std::map<std::string, Edit> edits_;
};

} // namespace bench
