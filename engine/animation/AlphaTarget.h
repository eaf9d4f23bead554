#pragma once

namespace engine {

// A component whose transparency animation curves may drive (renderers, canvas graphics).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

} // namespace engine
