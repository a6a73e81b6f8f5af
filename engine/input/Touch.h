#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// One finger's contact as the listeners see it: the platform's id for the
// finger and where it is, in design points.
class Touch {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_location(location) {}

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }

private:
    int m_id;
    Vec2 m_location;
};

}  // namespace eng
