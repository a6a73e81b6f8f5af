#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace eng {

// The list a variadic create(a, b, c) of Sequence or Spawn builds: it ends at the
// first null, so the old style with a closing null, create(a, b, c, nullptr), gives
// the same list as create(a, b, c).
template <typename... Rest>
std::vector<FiniteTimeAction*> actionList(FiniteTimeAction* first, Rest... rest) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : {first, static_cast<FiniteTimeAction*>(rest)...}) {
        if (!action) {
            break;
        }
        list.push_back(action);
    }
    return list;
}

}  // namespace eng
