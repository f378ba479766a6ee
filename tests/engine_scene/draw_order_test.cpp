// Draw order: local z then order added, negative z under the parent, global
// z across the scene; checked on the scene graph and on what reaches the
// real renderer.
#include <functional>
#include <map>

#include "engine/platform/headless.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"

namespace ww::test {
namespace {

class ZOrder : public EngineTest {};

std::string names(const std::vector<Node*>& nodes) {
    std::string s;
    for (Node* n : nodes)
        if (!n->getName().empty()) s += n->getName();
    return s;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// A tree given as (parent, child, local z) triples, added in list order.
struct OrderCase {
    const char* title;
    std::vector<std::tuple<char, char, int>> adds;  // parent, child, local z
    std::map<char, float> globalZ;
    std::string expected;
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.title;
}

class DrawOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, FollowsZThenOrderAdded) {
    const OrderCase& c = GetParam();
    std::map<char, Node*> nodes{{'R', named("R")}};
    for (auto [p, ch, z] : c.adds) {
        nodes[ch] = named(std::string(1, ch));
        nodes[p]->addChild(nodes[ch], z);
    }
    for (auto [n, gz] : c.globalZ) nodes[n]->setGlobalZOrder(gz);
    EXPECT_EQ(names(nodesInDrawOrder(nodes['R'])), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, DrawOrder,
    ::testing::Values(
        OrderCase{"equal z keeps the order added",
                  {{'R', 'a', 0}, {'R', 'b', 0}, {'R', 'c', 0}},
                  {},
                  "Rabc"},
        OrderCase{"higher z on top", {{'R', 'a', 2}, {'R', 'b', 1}, {'R', 'c', 0}}, {}, "Rcba"},
        OrderCase{"negative z under the parent",
                  {{'R', 'a', 0}, {'R', 'b', -1}, {'R', 'c', -2}},
                  {},
                  "cbRa"},
        OrderCase{"subtrees stay together",
                  {{'R', 'a', 1}, {'R', 'b', 0}, {'a', 'x', -1}, {'b', 'y', 5}},
                  {},
                  "Rbyxa"},
        OrderCase{"global z lifts a node over the whole scene",
                  {{'R', 'a', 0}, {'a', 'x', 0}, {'R', 'b', 9}},
                  {{'x', 100.0f}},
                  "Rabx"},
        OrderCase{"negative global z sinks below everything",
                  {{'R', 'a', 0}, {'R', 'b', 0}},
                  {{'b', -1.0f}},
                  "bRa"}),
    [](const auto& info) {
        std::string s = info.param.title;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ZOrder, ChangingZMovesANodeBehindSiblingsOfItsNewZ) {
    Node* r = named("R");
    Node* a = named("a");
    Node* b = named("b");
    Node* c = named("c");
    r->addChild(a, 1);
    r->addChild(b, 1);
    r->addChild(c, 0);
    EXPECT_EQ(names(nodesInDrawOrder(r)), "Rcab");
    a->setLocalZOrder(1);  // same z, but now the latest of its z
    EXPECT_EQ(names(nodesInDrawOrder(r)), "Rcba");
    b->setVisible(false);  // hidden subtrees are not drawn
    EXPECT_EQ(names(nodesInDrawOrder(r)), "Rca");
    EXPECT_EQ(names(nodesInDrawOrder(r, true)), "Rcba");
}

// Records the order in which its content is drawn by the renderer.
class Recorder : public Node {
public:
    static Recorder* create(const std::string& name, std::string* log) {
        auto* r = makeAutoreleased<Recorder>();
        r->setName(name);
        r->_log = log;
        return r;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        std::string* log = _log;
        std::string name = getName();
        renderer.addCommand(getGlobalZOrder(), [log, name] { *log += name; });
    }

private:
    std::string* _log = nullptr;
};

TEST_F(ZOrder, TheRendererDrawsNodesInSceneOrderAndByGlobalZ) {
    HeadlessLoop loop;
    if (!loop.open()) GTEST_SKIP() << "no offscreen renderer here";
    std::string log;
    Scene* scene = runScene();
    Recorder* a = Recorder::create("a", &log);
    Recorder* b = Recorder::create("b", &log);
    Recorder* under = Recorder::create("u", &log);
    Recorder* top = Recorder::create("t", &log);
    Recorder* x = Recorder::create("x", &log);
    scene->addChild(a, 1);
    scene->addChild(b, 1);
    a->addChild(under, -1);
    a->addChild(top, 0);
    b->addChild(x, 0);
    top->setGlobalZOrder(5);  // over b and x although it is a's child
    loop.stepFrame();
    EXPECT_EQ(log, "uabxt");
}

}  // namespace
}  // namespace ww::test
