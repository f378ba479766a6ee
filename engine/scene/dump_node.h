#pragma once
// The per-node part of the headless state dump:
// {"type", "class", "file", "tag", "pos", "anchor", "size", "scale",
//  "rotation", "opacity", "visible", "z", "gz", "actions", "box", "children"}
// plus the keys each kind adds (Node::dumpExtra). "box" is the world
// bounding box as [x, y, w, h]; children are listed in draw order.
#include <nlohmann/json.hpp>

namespace ww {

class Node;

nlohmann::json dumpNode(const Node* node);

}  // namespace ww
