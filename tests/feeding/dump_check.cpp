// Reads the state dump that the play-through script writes just after the
// kitten's last meal and checks how the feeding went: still in the kitchen
// with input off for the ending, all three checklist ticks shown, one sad
// verdict and three happy ones, four cards solved and nothing dropped short.
// Usage: feeding_dump_check DUMP.json
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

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
        std::fprintf(stderr, "usage: feeding_dump_check DUMP.json\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) {
        std::fprintf(stderr, "%s is not a state dump\n", argv[1]);
        return 1;
    }
    int failures = 0;
    auto check = [&failures](bool ok, const std::string& what) {
        if (!ok) {
            std::fprintf(stderr, "%s\n", what.c_str());
            ++failures;
        }
    };
    check(dump.value("scene", "") == "Phase_3",
          "the dump shows " + dump.value("scene", "") + ", not the kitchen");
    check(!dump.value("dispatch", true), "input is still on after the last meal");
    int shown = 0, all = 0;
    countTicks(dump["nodes"], shown, all);
    check(all == 3 && shown == 3, std::to_string(shown) + " of " + std::to_string(all) +
                                      " checklist ticks shown; the feeding has 3");
    std::map<std::string, int> plays;
    for (const auto& e : dump["audio"]["effects"]) ++plays[e.value("file", "")];
    const std::pair<const char*, int> expected[] = {{"Cat_Sad_Food.mp3", 1},
                                                    {"Cat_Happy.mp3", 3},
                                                    {"you are a genious.mp3", 4},
                                                    {"Object Put in shadow.mp3", 16},
                                                    {"Tool back.mp3", 0}};
    for (const auto& [file, n] : expected)
        check(plays[file] == n, std::string(file) + " played " + std::to_string(plays[file]) +
                                    " times, not " + std::to_string(n));
    if (failures) return 1;
    std::printf("three meals she wanted after one she did not; all 3 ticks shown\n");
    return 0;
}
