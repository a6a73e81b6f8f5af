#pragma once

#include "engine/action/ActionInstant.h"

namespace eng {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;

private:
    Hide() = default;
};

}  // namespace eng
