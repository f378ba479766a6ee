// Reads the three state dumps the treadmill play-through writes and checks
// each ending: the run lost too slowly (the kitten stands, the replay button
// is in), the run lost too fast (she stumbles off), and the won run (the
// cheer, the clock at 20, the hearts). Usage: treadmill_dump_check DIR
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;

namespace {
// Shared by all the checks and read only at the end of main, so one run reports every failed
// expectation instead of stopping at the first.
int failures = 0;

// Callers build the message before the call, so the text is composed even when the check passes.
void check(bool ok, const std::string& dump, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", dump.c_str(), what.c_str());
        ++failures;
    }
}

// Flattens the tree depth first, each parent before its children. The pointers lead into the JSON
// itself, so that tree must stay in place and unchanged while the list is used.
void collect(const json& node, std::vector<const json*>& out) {
    out.push_back(&node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect(child, out);
}

// The entries of nodes point into data, so a loaded Dump is passed by reference; a copy's nodes
// would still point into the original.
struct Dump {
    std::string name;
    json data;
    std::vector<const json*> nodes;

    std::vector<const json*> withFile(const std::string& file) const {
        std::vector<const json*> found;
        for (const json* n : nodes)
            if (n->value("file", "") == file) found.push_back(n);
        return found;
    }
    // Gives null both when no node has the file and when several do, so visible() is then false
    // and track() is empty.
    const json* one(const std::string& file) const {
        auto found = withFile(file);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Joins the current animation and the queued ones with commas: Happy with Idle queued gives
    // "Happy,Idle". An empty result means there is no single such node or nothing on track 1.
    std::string track(const std::string& skeleton) const {
        const json* n = one(skeleton);
        if (!n || !n->contains("tracks") || !(*n)["tracks"].contains("1")) return "";
        const json& t = (*n)["tracks"]["1"];
        std::string s = t.value("animation", "");
        for (const auto& q : t.value("queued", json::array())) s += "," + q.get<std::string>();
        return s;
    }
    bool visible(const std::string& file) const {
        const json* n = one(file);
        return n && n->value("visible", false);
    }
    // Every looping sound of the run has stopped.
    bool loopsStopped() const {
        // A loop counts as running while its stop is null; sounds that don't loop are ignored.
        for (const auto& e : data["audio"]["effects"])
            if (e.value("loop", false) && e["stop"].is_null()) return false;
        return true;
    }
    // Takes the first label in this font whose text isn't "s", in tree order.
    std::string seconds() const {
        for (const json* n : nodes)
            if (n->value("type", "") == "Label" && n->value("file", "") == "ahronbd_0.ttf" &&
                n->value("text", "") != "s")
                return n->value("text", "");
        return "";
    }
};

bool load(const std::string& dir, const std::string& name, Dump& d) {
    d.name = name;
    std::ifstream in(dir + "/" + name);
    // With exceptions off, a missing or malformed file yields a discarded value, which the next
    // test turns into a message.
    d.data = json::parse(in, nullptr, false);
    if (d.data.is_discarded() || !d.data.is_object()) {
        std::fprintf(stderr, "%s/%s is not a state dump\n", dir.c_str(), name.c_str());
        return false;
    }
    collect(d.data["nodes"], d.nodes);
    return true;
}

void checkFailed(const Dump& d) {
    check(d.data.value("scene", "") == "Phase_5", d.name, "not the treadmill");
    check(d.visible("Ph_5_reset.png"), d.name, "the replay button is not shown");
    // A missing visible field counts as shown here, the opposite of visible(), so the check fails
    // rather than passing by default.
    for (const json* press : d.withFile("Ph_5_PRESS.png"))
        check(!press->value("visible", true), d.name, "a press button is still shown");
    check(!d.visible("Cat_F.json"), d.name, "the walking kitten is still shown");
    check(d.loopsStopped(), d.name, "the treadmill's loops still play");
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: treadmill_dump_check DIR\n");
        return 2;
    }
    Dump slow, fast, won;
    if (!load(argv[1], "too-slow.json", slow) || !load(argv[1], "too-fast.json", fast) ||
        !load(argv[1], "won.json", won))
        return 1;

    checkFailed(slow);
    check(slow.track("Cat.json") == "After_Walk", slow.name,
          "the kitten should stand (After_Walk), not " + slow.track("Cat.json"));
    checkFailed(fast);
    // The whole string must match, so an extra, missing or reordered queued animation fails too.
    check(fast.track("Cat.json") == "After_Walk2,After_Jump_Step1,After_Jump_Step2", fast.name,
          "the kitten should stumble off, not " + fast.track("Cat.json"));

    check(won.data.value("scene", "") == "Phase_5", won.name, "not the treadmill");
    check(won.track("Cat.json") == "Happy,Idle", won.name,
          "the kitten should cheer (Happy, Idle), not " + won.track("Cat.json"));
    check(!won.visible("Ph_5_reset.png"), won.name, "the replay button came in");
    check(won.seconds() == "20", won.name, "the clock shows " + won.seconds() + ", not 20");
    const json* hearts = won.one("HeartParticle.plist");
    check(hearts && hearts->value("active", false), won.name, "no hearts");
    check(won.loopsStopped(), won.name, "the treadmill's loops still play");

    // Exit status is 1 for a failed check or an unreadable dump, and 2 for wrong usage.
    if (failures) return 1;
    std::printf("too slow, too fast and won: each ending as it should be\n");
    return 0;
}
