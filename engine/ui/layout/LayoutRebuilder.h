#pragma once

namespace engine {

class RectTransform;
class Transform;

// Runs the layout components of a branch: children before parents, and on each object the size
// fitters before the layout groups, so a group sizes itself from children already laid out.
class LayoutRebuilder {
public:
    static void Rebuild(Transform& root);
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // What an element asks for along an axis (0 x, 1 y): a layout group's or a text's preferred size,
    // else its current size.
    static float PreferredSize(RectTransform& element, int axis);
};

} // namespace engine
