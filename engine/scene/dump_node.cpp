/*
 * Turns a node and everything below it into one JSON tree by recursion: a call fills in its own
 * node's values, sorts the children, nests a full dump of each and lets the node add its own keys
 * last. Floats go through one rounding helper first.
 */
#include "engine/scene/dump_node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_manager.h"
#include "engine/scene/node.h"

namespace ww {

namespace {
// Three decimals keep the dump readable (0.8, not 0.800000011920929).
double r3(float v) {
    double d = std::round(double(v) * 1000.0) / 1000.0;
    // -0.0004 rounds to -0.0, which compares equal to 0 and so comes out as plain 0.0.
    return d == 0 ? 0.0 : d;  // no "-0"
}
}  // namespace

nlohmann::json dumpNode(const Node* node) {
    using nlohmann::json;
    if (!node) return json();
    json j;
    j["type"] = node->typeName();
    j["class"] = node->className();
    j["file"] = node->dumpFile();
    j["tag"] = node->getTag();
    j["pos"] = {r3(node->getPositionX()), r3(node->getPositionY())};
    j["anchor"] = {r3(node->getAnchorPoint().x), r3(node->getAnchorPoint().y)};
    j["size"] = {r3(node->getContentSize().width), r3(node->getContentSize().height)};
    j["scale"] = {r3(node->getScaleX()), r3(node->getScaleY())};
    j["rotation"] = r3(node->getRotation());
    j["opacity"] = int(node->getOpacity());
    j["visible"] = node->isVisible();
    j["z"] = node->getLocalZOrder();
    j["gz"] = r3(node->getGlobalZOrder());
    j["actions"] = node->getNumberOfRunningActions();
    Rect box = node->getWorldBoundingBox();
    j["box"] = {r3(box.origin.x), r3(box.origin.y), r3(box.size.width), r3(box.size.height)};
    // Sorting works on a copy, so the node's own child list keeps its order.
    std::vector<Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder())
            return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    json list = json::array();
    for (const Node* c : children) list.push_back(dumpNode(c));
    j["children"] = std::move(list);
    // Runs last, so a kind sees the finished object and can replace keys as well as add them.
    node->dumpExtra(j);
    return j;
}

}  // namespace ww
