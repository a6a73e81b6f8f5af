/*
 * Reads the host's button, share state and notice into one JSON object without changing them. The
 * button is looked up by tag in the running scene.
 */
#include "game/harness/DesktopHostDump.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/platform/CTilvDesktopHost.h"
#include "game/platform/CTilvDesktopPlusOneButton.h"
#include "game/platform/CTilvDesktopShareNotice.h"

nlohmann::json DesktopHostDump::capture() {
    // Starts as null, so the key is present in the dump even with no scene or no button.
    nlohmann::json button = nullptr;
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (const eng::Node* shown =
            scene != nullptr ? scene->getChildByTag(CTilvDesktopPlusOneButton::kTag) : nullptr) {
        const eng::Vec2 at = shown->getWorldPosition();
        button = {{"x", at.x}, {"y", at.y}};
    }
    return {{"plusOneButton", button},
            {"shareState", CTilvDesktopHost::getShareSuccess()},
            {"notice", CTilvDesktopShareNotice::getText()}};
}
