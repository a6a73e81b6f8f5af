#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A full-screen node: its content size is the visible size at creation and its
// position is its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer() = default;
    bool init() override;
};

}  // namespace eng
