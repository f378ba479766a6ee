// Reads the state dump that the play-through script writes as the bath ends
// and checks that the bath is still running with all seven checklist ticks
// shown. Usage: bath_dump_check DUMP.json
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
        std::fprintf(stderr, "usage: bath_dump_check DUMP.json\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) {
        std::fprintf(stderr, "%s is not a state dump\n", argv[1]);
        return 1;
    }
    if (dump.value("scene", "") != "Phase1_CatCleanView") {
        std::fprintf(stderr, "the dump shows %s, not the bath\n", dump.value("scene", "").c_str());
        return 1;
    }
    int shown = 0, all = 0;
    countTicks(dump["nodes"], shown, all);
    if (all != 7 || shown != 7) {
        std::fprintf(stderr, "%d of %d checklist ticks shown; the bath has 7\n", shown, all);
        return 1;
    }
    std::printf("all 7 checklist ticks shown\n");
    return 0;
}
