/*
 * Creates the root node and gives it the size of the visible rectangle as read when init runs;
 * only the size is taken, not the position.
 */
#include "engine/scene/Scene.h"

#include "engine/render/DisplayMetrics.h"

namespace eng {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(DisplayMetrics::getInstance().getVisibleRect().size);
    return true;
}

}  // namespace eng
