#pragma once
// A screen that cannot be made: while a BrokenRoute lives, its route's scene
// factory builds a layer whose set-up fails, so the route gives nothing.
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "shell/Routes.h"
#include "toolkit/Screen.h"

namespace wwtest {

class FailingLayer : public ww::Layer {
public:
    static FailingLayer* create() { return ww::makeAutoreleased<FailingLayer>(); }
    bool init() override { return false; }
};

class BrokenRoute {
public:
    explicit BrokenRoute(routes::Route route) : _route(route) {
        routes::setRouteFactory(route, &makeLayerScene<FailingLayer>);
    }
    ~BrokenRoute() { routes::setRouteFactory(_route, nullptr); }
    BrokenRoute(const BrokenRoute&) = delete;
    BrokenRoute& operator=(const BrokenRoute&) = delete;

private:
    routes::Route _route;
};

}  // namespace wwtest
