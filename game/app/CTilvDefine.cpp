#include "game/app/CTilvDefine.h"

CTilvDefine* CTilvDefine::getInstance() {
    // Deliberately never deleted: readers may still run during static destruction.
    static CTilvDefine* instance = new CTilvDefine();
    return instance;
}
