// Reads the two state dumps of the nose-care play-through: the one written
// when the last step is done (the nose care still running, touches off, all
// seven checklist ticks shown) and the one written with the ending's picture
// (the whole kitten at scale 1 with her shadow, the nose and its stands gone).
// Usage: nose_dump_check LAST_STEP.json ENDING.json
#include "state_dump.h"

using statedump::json;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nose_dump_check LAST_STEP.json ENDING.json\n");
        return 2;
    }
    statedump::Dump lastStep, ending;
    if (!statedump::load(argv[1], lastStep, "View4_Cat") ||
        !statedump::load(argv[2], ending, "View4_Cat"))
        return 1;
    statedump::Checks check;
    for (const statedump::Dump* d : {&lastStep, &ending})
        check(!d->inputOn(), *d, "touches are still on after the last step");

    const auto [shown, all] = lastStep.ticks();
    check(all == 7 && shown == 7, std::to_string(shown) + " of " + std::to_string(all) +
                                      " checklist ticks shown; the nose care has 7");

    const json& kitten = ending.node("Cat.json");
    if (!ending.has("Cat.json") || !ending.has("Level_Char_shadow.png") ||
        !ending.has("Cat_nose.png")) {
        check(false, "the ending's dump lacks the kitten, her shadow or the nose");
    } else {
        const json scale = kitten.value("scale", json::array());
        check(scale == json::array({1, 1}),
              "the kitten is at scale " + scale.dump() + ", not whole at 1");
        check(ending.visible("Level_Char_shadow.png") &&
                  !ending.node("Cat_nose.png").value("visible", true),
              "the ending shows the nose, or not the kitten's shadow");
    }
    return check.result("all 7 checklist ticks shown, touches off; then the whole kitten");
}
