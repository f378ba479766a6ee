/*
 * Builds a root node the size of the director's window, with a centred anchor that positioning is
 * told to ignore.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace ww {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
    _contentSize = Director::getInstance()->getWinSize();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace ww
