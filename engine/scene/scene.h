#pragma once
// The root of what the director shows: full-window, positioned by its
// lower-left corner like a layer.
#include "engine/scene/node.h"

namespace ww {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace ww
