#pragma once

#include "engine/action/ActionInstant.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;

private:
    Show() = default;
};

}  // namespace eng
