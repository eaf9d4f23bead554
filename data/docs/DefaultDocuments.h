#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// The built-in default documents: a document that has no file yet starts from the asset
// "/<user id>/<file name>.bytes" when the game ships one. The asset holds the document's plain
// protobuf bytes, since no device key is known when the game is built.
class DefaultDocuments {
public:
    // The asset path of that document's default.
    static std::string AssetPath(std::string_view userId, std::string_view fileName);

    // The default document's bytes; nothing, and no log line, when the game ships none or there is
    // no loader yet.
    static std::optional<std::string> Find(std::string_view userId, std::string_view fileName);
};

} // namespace Framework
