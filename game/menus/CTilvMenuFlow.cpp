#include "game/menus/CTilvMenuFlow.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvModalNode.h"

void CTilvMenuFlow::show(CTilvMenuNode* next) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (next == nullptr || scene == nullptr) {
        return;
    }
    scene->addChild(next, CTilvMenuNode::kZOrderMenu);
    CTilvGameManager::GetInstance().m_currentMenu = next;
    next->slideIn();
}

void CTilvMenuFlow::passControl(CTilvMenuNode* from, CTilvMenuNode* next) {
    if (from != nullptr && from->menuState != CTilvMenuNode::kMenuStateClosing) {
        from->slideOut();
    }
    show(next);
}

void CTilvMenuFlow::showModal(CTilvModalNode* modal) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (modal == nullptr || scene == nullptr) {
        return;
    }
    scene->addChild(modal, CTilvModalNode::kZOrderModal);
    CTilvGameManager::GetInstance().m_currentModal = modal;
    modal->slideIn();
}

void CTilvMenuFlow::releaseModal(const CTilvModalNode* modal) {
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    if (session.m_currentModal.get() == modal) {
        session.m_currentModal.reset();
    }
}
