#pragma once

#include <filesystem>

namespace Tools {

// Builds what the game ships from the content tree. From `content/Assets/...` it packs one bundle per
// asset path, named by the path's hash, into the combined file "main.d" (or, when asked, into single
// files named by the decimal hash instead) and writes the scrambled bundle index "rc"; from `content/Scenes/`
// the scenes file "scenes.d"; from `content/Resources/` the built-in resources, by name without
// extension. The output is the same for the same content, byte for byte. A reference to an asset that
// does not exist, a dependency cycle, malformed JSON, two paths of one hash, an asset the game's own
// reader refuses, or a prefab or scene the game could not build whole fail the build. While a build
// runs, the engine's asset loads read the content tree; afterwards no asset source is set.
class ContentBuilder {
public:
    struct Options {
        std::filesystem::path contentRoot;
        std::filesystem::path outputRoot;
        // Single bundle files instead of the combined file, for a game whose combined file is off.
        bool singleBundles = false;
    };

    // True when everything shipped; otherwise error lines say what is wrong and where.
    static bool Build(const Options& options);
};

} // namespace Tools
