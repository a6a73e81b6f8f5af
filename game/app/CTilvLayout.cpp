#include "game/app/CTilvLayout.h"

CTilvLayout* CTilvLayout::getInstance() {
    // Deliberately never deleted: readers may still run during static destruction.
    static CTilvLayout* instance = new CTilvLayout();
    return instance;
}
