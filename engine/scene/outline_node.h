#pragma once
// Thin coloured outlines over a scene: boxes and small crosses, drawn in one
// batch of triangles. For looks at what a scene tests and aims at, not for
// play art.
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/node.h"

namespace ww {

class OutlineNode : public Node {
public:
    static OutlineNode* create();
    // Boxes and crosses are in the node's coordinates.
    void addBox(const Rect& box, Color4B color);
    void addCross(Vec2 centre, float arm, Color4B color);
    void clear();
    size_t boxCount() const { return _boxes.size(); }
    size_t crossCount() const { return _crosses.size(); }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    struct Box {
        Rect box;
        Color4B color;
    };
    struct Cross {
        Vec2 centre;
        float arm;
        Color4B color;
    };
    std::vector<Box> _boxes;
    std::vector<Cross> _crosses;
};

}  // namespace ww
