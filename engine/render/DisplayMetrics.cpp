/*
 * Holds the one shared DisplayMetrics, built when getInstance() first runs.
 */
#include "engine/render/DisplayMetrics.h"

namespace eng {

DisplayMetrics& DisplayMetrics::getInstance() {
    static DisplayMetrics instance;
    return instance;
}

}  // namespace eng
