#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds references handed over by Ref::autorelease() and drops them at the end
// of every frame, so a freshly created object that nobody retained goes away.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

}  // namespace eng
