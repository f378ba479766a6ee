// Reads the state dump that the play-through script writes just after the
// kitten's last meal and checks how the feeding went: still in the kitchen
// with input off for the ending, all three checklist ticks shown, one sad
// verdict and three happy ones, four cards solved and nothing dropped short.
// Usage: feeding_dump_check DUMP.json
#include <map>

#include "state_dump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: feeding_dump_check DUMP.json\n");
        return 2;
    }
    statedump::Dump dump;
    if (!statedump::load(argv[1], dump, "Phase_3")) return 1;
    statedump::Checks check;
    check(!dump.inputOn(), "input is still on after the last meal");
    const auto [shown, all] = dump.ticks();
    check(all == 3 && shown == 3, std::to_string(shown) + " of " + std::to_string(all) +
                                      " checklist ticks shown; the feeding has 3");
    std::map<std::string, int> plays;
    for (const auto& e : dump.data["audio"]["effects"]) ++plays[e.value("file", "")];
    const std::pair<const char*, int> expected[] = {{"Cat_Happy.mp3", 3},
                                                    {"Cat_Sad_Food.mp3", 1},
                                                    {"you are a genious.mp3", 4},
                                                    {"Object Put in shadow.mp3", 16},
                                                    {"Tool back.mp3", 0}};
    for (const auto& [file, n] : expected)
        check(plays[file] == n, std::string(file) + " played " + std::to_string(plays[file]) +
                                    " times, not " + std::to_string(n));
    return check.result("three meals she wanted after one she did not; all 3 ticks shown");
}
