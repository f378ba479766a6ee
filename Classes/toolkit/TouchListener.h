#pragma once
// One touch at a time for a layer: a new listener whose began, moved and
// ended go to the layer's three handlers, registered with the layer (it
// lives and pauses with it). Began's answer claims the touch or refuses it.
#include "engine/input/event_listener.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/node.h"

template <class L>
ww::EventListenerTouchOneByOne* addTouchListener(L* layer, bool (L::*began)(ww::Touch*, ww::Event*),
                                                 void (L::*moved)(ww::Touch*, ww::Event*),
                                                 void (L::*ended)(ww::Touch*, ww::Event*)) {
    auto* listener = ww::EventListenerTouchOneByOne::create();
    if (!listener) return nullptr;
    listener->onTouchBegan = [layer, began](ww::Touch* t, ww::Event* e) {
        return (layer->*began)(t, e);
    };
    listener->onTouchMoved = [layer, moved](ww::Touch* t, ww::Event* e) { (layer->*moved)(t, e); };
    listener->onTouchEnded = [layer, ended](ww::Touch* t, ww::Event* e) { (layer->*ended)(t, e); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}
