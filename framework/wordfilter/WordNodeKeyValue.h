#pragma once

#include "framework/wordfilter/WordNode.h"

namespace Framework {

// One child entry of a node: the character it is reached by, and the child.
struct WordNodeKeyValue {
    // The character that leads to the child.
    char32_t key;
    // The child.
    WordNode value;
};

} // namespace Framework
