// Reads the three state dumps the treadmill play-through writes and checks
// each ending: the run lost too slowly (the kitten stands, the replay button
// is in), the run lost too fast (she stumbles off), and the won run (the
// cheer, the clock at 20, the hearts). Usage: treadmill_dump_check DIR
#include "state_dump.h"

using statedump::json;

namespace {
statedump::Checks check;

struct Dump : statedump::Dump {
    const json* one(const std::string& file) const {
        auto found = withFile(file);
        return found.size() == 1 ? found[0] : nullptr;
    }
    std::string track(const std::string& skeleton) const {
        const json* n = one(skeleton);
        if (!n || !n->contains("tracks") || !(*n)["tracks"].contains("1")) return "";
        const json& t = (*n)["tracks"]["1"];
        std::string s = t.value("animation", "");
        for (const auto& q : t.value("queued", json::array())) s += "," + q.get<std::string>();
        return s;
    }
    // Shown, and the only node with that file.
    bool shown(const std::string& file) const {
        const json* n = one(file);
        return n && n->value("visible", false);
    }
    // Every looping sound of the run has stopped.
    bool loopsStopped() const {
        for (const auto& e : data["audio"]["effects"])
            if (e.value("loop", false) && e["stop"].is_null()) return false;
        return true;
    }
    std::string seconds() const {
        for (const json* n : nodes)
            if (n->value("type", "") == "Label" && n->value("file", "") == "ahronbd_0.ttf" &&
                n->value("text", "") != "s")
                return n->value("text", "");
        return "";
    }
};

void checkFailed(const Dump& d) {
    check(d.shown("Ph_5_reset.png"), d, "the replay button is not shown");
    for (const json* press : d.withFile("Ph_5_PRESS.png"))
        check(!press->value("visible", true), d, "a press button is still shown");
    check(!d.shown("Cat_F.json"), d, "the walking kitten is still shown");
    check(d.loopsStopped(), d, "the treadmill's loops still play");
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: treadmill_dump_check DIR\n");
        return 2;
    }
    Dump slow, fast, won;
    const std::string dir = argv[1];
    if (!statedump::load(dir + "/too-slow.json", slow, "Phase_5") ||
        !statedump::load(dir + "/too-fast.json", fast, "Phase_5") ||
        !statedump::load(dir + "/won.json", won, "Phase_5"))
        return 1;

    checkFailed(slow);
    check(slow.track("Cat.json") == "After_Walk", slow,
          "the kitten should stand (After_Walk), not " + slow.track("Cat.json"));
    checkFailed(fast);
    check(fast.track("Cat.json") == "After_Walk2,After_Jump_Step1,After_Jump_Step2", fast,
          "the kitten should stumble off, not " + fast.track("Cat.json"));

    check(won.track("Cat.json") == "Happy,Idle", won,
          "the kitten should cheer (Happy, Idle), not " + won.track("Cat.json"));
    check(!won.shown("Ph_5_reset.png"), won, "the replay button came in");
    check(won.seconds() == "20", won, "the clock shows " + won.seconds() + ", not 20");
    const json* hearts = won.one("HeartParticle.plist");
    check(hearts && hearts->value("active", false), won, "no hearts");
    check(won.loopsStopped(), won, "the treadmill's loops still play");

    return check.result("too slow, too fast and won: each ending as it should be");
}
