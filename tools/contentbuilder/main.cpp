#include "ContentBuilder.h"

#include <cstdio>
#include <exception>
#include <string_view>

// vurovir-content CONTENT_DIR OUTPUT_DIR [--single-bundles]
int main(int argc, char** argv) {
    Tools::ContentBuilder::Options options;
    int folders = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--single-bundles") {
            options.singleBundles = true;
        } else if (folders == 0) {
            options.contentRoot = argument;
            ++folders;
        } else if (folders == 1) {
            options.outputRoot = argument;
            ++folders;
        } else {
            folders = -1;
            break;
        }
    }
    if (folders != 2) {
        std::fputs("Usage: vurovir-content CONTENT_DIR OUTPUT_DIR [--single-bundles]\n", stderr);
        return 2;
    }
    try {
        return Tools::ContentBuilder::Build(options) ? 0 : 1;
    } catch (const std::exception& error) {
        // The builder reports content faults itself; this is the last word on anything else, such as
        // running out of memory, so a script calling it still sees a failed build.
        std::fprintf(stderr, "vurovir-content: the build failed: %s\n", error.what());
        return 1;
    }
}
