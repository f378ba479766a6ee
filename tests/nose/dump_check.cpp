// Reads the state dump that the play-through script writes when the last
// nose-care step is done and checks that the nose care is still running,
// with touches off and all seven checklist ticks shown.
// Usage: nose_dump_check DUMP.json
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
void countTicks(const nlohmann::json& node, int& shown, int& all) {
    if (node.value("file", "") == "CL_tick.png") {
        ++all;
        shown += node.value("visible", false);
    }
    if (node.contains("children"))
        for (const auto& child : node["children"]) countTicks(child, shown, all);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nose_dump_check DUMP.json\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) {
        std::fprintf(stderr, "%s is not a state dump\n", argv[1]);
        return 1;
    }
    if (dump.value("scene", "") != "View4_Cat") {
        std::fprintf(stderr, "the dump shows %s, not the nose care\n",
                     dump.value("scene", "").c_str());
        return 1;
    }
    if (dump.value("dispatch", true)) {
        std::fprintf(stderr, "touches are still on after the last step\n");
        return 1;
    }
    int shown = 0, all = 0;
    countTicks(dump["nodes"], shown, all);
    if (all != 7 || shown != 7) {
        std::fprintf(stderr, "%d of %d checklist ticks shown; the nose care has 7\n", shown, all);
        return 1;
    }
    std::printf("all 7 checklist ticks shown, touches off\n");
    return 0;
}
