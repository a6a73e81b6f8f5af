#pragma once

#include "engine/action/ActionInstant.h"

namespace eng {

// Removes the node that runs the action from its parent. With clean-up (the
// default) the node's actions and steps stop, this one's sequence included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

}  // namespace eng
