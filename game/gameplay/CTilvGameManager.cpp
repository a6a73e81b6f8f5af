#include "game/gameplay/CTilvGameManager.h"

CTilvGameManager& CTilvGameManager::GetInstance() {
    static CTilvGameManager manager;
    return manager;
}

CTilvGameManager::~CTilvGameManager() = default;
