// Reads the state dump that the play-through script writes as the bath ends
// and checks that the bath is still running with all seven checklist ticks
// shown. Usage: bath_dump_check DUMP.json
#include "state_dump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bath_dump_check DUMP.json\n");
        return 2;
    }
    statedump::Dump dump;
    if (!statedump::load(argv[1], dump, "Phase1_CatCleanView")) return 1;
    statedump::Checks check;
    const auto [shown, all] = dump.ticks();
    check(all == 7 && shown == 7, std::to_string(shown) + " of " + std::to_string(all) +
                                      " checklist ticks shown; the bath has 7");
    return check.result("all 7 checklist ticks shown");
}
