#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of the running tree: covers the visible area, lower-left corner at
// its position.
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene() = default;
    bool init() override;
};

}  // namespace eng
