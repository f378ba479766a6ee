// Reads the two state dumps of the nose-care play-through: the one written
// when the last step is done (the nose care still running, touches off, all
// seven checklist ticks shown) and the one written with the ending's picture
// (the whole kitten at scale 1 with her shadow, the nose and its stands gone).
// Usage: nose_dump_check LAST_STEP.json ENDING.json
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace {
using nlohmann::json;

void eachNode(const json& node, const std::function<void(const json&)>& f) {
    f(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) eachNode(child, f);
}

bool load(const char* file, json& dump) {
    std::ifstream in(file);
    dump = json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) {
        std::fprintf(stderr, "%s is not a state dump\n", file);
        return false;
    }
    if (dump.value("scene", "") != "View4_Cat") {
        std::fprintf(stderr, "%s shows %s, not the nose care\n", file,
                     dump.value("scene", "").c_str());
        return false;
    }
    if (dump.value("dispatch", true)) {
        std::fprintf(stderr, "%s: touches are still on after the last step\n", file);
        return false;
    }
    return true;
}

// The first node showing the file, or null.
const json* findFile(const json& dump, const std::string& file) {
    const json* found = nullptr;
    eachNode(dump["nodes"], [&](const json& n) {
        if (!found && n.value("file", "") == file) found = &n;
    });
    return found;
}

bool lastStep(const json& dump) {
    int shown = 0, all = 0;
    eachNode(dump["nodes"], [&](const json& n) {
        if (n.value("file", "") != "CL_tick.png") return;
        ++all;
        shown += n.value("visible", false);
    });
    if (all != 7 || shown != 7) {
        std::fprintf(stderr, "%d of %d checklist ticks shown; the nose care has 7\n", shown, all);
        return false;
    }
    return true;
}

bool ending(const json& dump) {
    const json* kitten = findFile(dump, "Cat.json");
    const json* shadow = findFile(dump, "Level_Char_shadow.png");
    const json* nose = findFile(dump, "Cat_nose.png");
    if (!kitten || !shadow || !nose) {
        std::fprintf(stderr, "the ending's dump lacks the kitten, her shadow or the nose\n");
        return false;
    }
    const json scale = kitten->value("scale", json::array());
    if (scale != json::array({1, 1})) {
        std::fprintf(stderr, "the kitten is at scale %s, not whole at 1\n", scale.dump().c_str());
        return false;
    }
    if (!shadow->value("visible", false) || nose->value("visible", true)) {
        std::fprintf(stderr, "the ending shows the nose, or not the kitten's shadow\n");
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nose_dump_check LAST_STEP.json ENDING.json\n");
        return 2;
    }
    json atLastStep, atEnding;
    if (!load(argv[1], atLastStep) || !load(argv[2], atEnding)) return 1;
    if (!lastStep(atLastStep) || !ending(atEnding)) return 1;
    std::printf("all 7 checklist ticks shown, touches off; then the whole kitten\n");
    return 0;
}
