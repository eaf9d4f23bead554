#pragma once

#include "game/pools/EftPoolObj.h"

#include <memory>
#include <string>
#include <utility>

namespace Zor {

// One use of a pooled effect, as handed to the collection to take it back. It names the use it was
// made for: once the entry has been taken back and handed out again, it no longer reaches it.
struct EftPoolParam {
    // The current use of obj (none for a null obj).
    EftPoolParam(std::string path, std::shared_ptr<EftPoolObj> obj)
        : path(std::move(path)), obj(std::move(obj)), useIdx(this->obj ? this->obj->useIdx : 0) {}

    // The effect's full asset path, the key of its pool.
    std::string path;
    // The pool entry that is out.
    std::shared_ptr<EftPoolObj> obj;
    // The use of obj this stands for.
    int useIdx;
};

} // namespace Zor
