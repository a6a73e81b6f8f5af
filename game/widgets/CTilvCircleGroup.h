#pragma once

namespace eng {
class Node;
}  // namespace eng

// Circles that move as one group: the children of a parent tagged within a range.
class CTilvCircleGroup {
public:
    // Slides parent's circles tagged tagFrom..tagTo in or out, one after another in child
    // order, each a slide interval after the one before; with `bounce`, a landing burst at
    // each first.
    static void slide(bool out, eng::Node* parent, int tagFrom, int tagTo, float delay,
                      bool bounce);
};
