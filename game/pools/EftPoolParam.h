#pragma once

#include <memory>
#include <string>

namespace Zor {

class EftPoolObj;

// An effect that is out of its pool, as handed to the collection to take it back.
struct EftPoolParam {
    // The effect's full asset path, the key of its pool.
    std::string path;
    // The pool entry that is out.
    std::shared_ptr<EftPoolObj> obj;
};

} // namespace Zor
