/*
 * Routes changes of menu and modal through the game manager, which holds the current modal and the
 * back key that these methods check.
 */
#include "game/menus/CTilvMenuFlow.h"

#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvModalNode.h"

void CTilvMenuFlow::show(CTilvMenuNode* next) {
    CTilvGameManager::GetInstance().showMenu(next);
}

void CTilvMenuFlow::passControl(CTilvMenuNode* from, CTilvMenuNode* next) {
    // The caller may have slid the old menu out already, as the game-over menu's close() does; it
    // must not slide twice.
    if (from != nullptr && from->menuState != CTilvMenuNode::kMenuStateClosing) {
        from->slideOut();
    }
    show(next);
}

void CTilvMenuFlow::showModal(CTilvModalNode* modal) {
    CTilvGameManager::GetInstance().showModal(modal);
}

bool CTilvMenuFlow::backRequested(const CTilvMenuNode* menu) {
    const CTilvGameManager& session = CTilvGameManager::GetInstance();
    return session.m_isBackKey && !session.m_currentModal &&
           menu->menuState != CTilvMenuNode::kMenuStateClosing;
}

void CTilvMenuFlow::releaseModal(const CTilvModalNode* modal) {
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // A modal that has since been replaced must not clear its successor.
    if (session.m_currentModal.get() == modal) {
        session.m_currentModal.reset();
    }
}
