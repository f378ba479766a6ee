// Reads the state dumps that the trampoline play-through writes into its
// fresh folder and checks each moment of the round: the early failure, the
// retry that plays at once, the broken trampoline, the ninth and the tenth
// good leap. Usage: trampoline_dump_check DUMP_DIR
#include <cmath>
#include <functional>

#include "state_dump.h"

using statedump::Dump;
using statedump::json;

namespace {
statedump::Checks check;

// Without a track 1 the result is an empty string, which matches none of the expected animations,
// so the check fails with its message.
std::string track1(const Dump& d) {
    const json& kitten = d.node("Cat.json");
    if (!kitten.contains("tracks") || !kitten["tracks"].contains("1")) return "";
    return kitten["tracks"]["1"].value("animation", "");
}
// The fallback of -1 lies outside 0 to 255, so a missing opacity is not mistaken for a clear
// dimmer, which is 0.
int opacity(const Dump& d, const std::string& file) {
    return d.node(file).value("opacity", -1);
}
// Here too -1 stands for a missing value: a fallback of 0 would pass as the empty bar expected
// after a failure.
double percent(const Dump& d) {
    return d.node("JumpingView_Progerss_2.png").value("percent", -1.0);
}
// Judged by place alone: the button counts as shown when it is less than half a point from (384,
// 365) on both axes, so x = 383.6 passes and 383.4 does not.
bool retryShown(const Dump& d) {
    const json& b = d.node("Setting_Retry.png");
    return b.contains("pos") && std::fabs(b["pos"][0].get<double>() - 384) < 0.5 &&
           std::fabs(b["pos"][1].get<double>() - 365) < 0.5;
}
// Playing: the dimmer clear, no start prompt, the retry button away.
bool playing(const Dump& d) {
    // The prompt is looked up by its font file. It counts as gone only at a scale of exactly 0,
    // and a prompt without a scale makes the whole answer false.
    const json& prompt = d.node("Arial Black.ttf");
    return opacity(d, "Complete_PopupBg.png") == 0 && prompt.contains("scale") &&
           prompt["scale"][0].get<double>() == 0 && !retryShown(d);
}
// An absent settings block or key reads as false, the same as a cleared flag.
bool retryKey(const Dump& d) {
    return d.data.contains("settings") && d.data["settings"].value("isRetry", false);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trampoline_dump_check DUMP_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // A dump that fails to load is recorded as a failed check and its lambda is skipped, so the
    // remaining dumps are still examined.
    auto each = [&](const char* name, const std::function<void(const Dump&)>& f) {
        Dump dump;
        if (!statedump::load(dir + "/" + name, dump, "Phase6")) {
            check(false, dump, "cannot be checked");
            return;
        }
        f(dump);
    };

    each("early.json", [](const Dump& d) {
        check(track1(d) == "After_Walk", d, "she does not give up: " + track1(d));
        check(retryShown(d), d, "no retry button");
        check(opacity(d, "Complete_PopupBg.png") == 255, d, "the dimmer is not in");
        check(d.visible("JumpingView_Step_1.png"), d, "the trampoline should stand");
        check(percent(d) == 0, d, "progress after a failure");
    });
    for (const char* retry : {"retry-1.json", "retry-2.json"})
        each(retry, [](const Dump& d) {
            check(playing(d), d, "the retry does not play at once");
            check(!retryKey(d), d, "isRetry is still set");
            check(percent(d) == 0, d, "a new round starts empty");
            check(d.visible("JumpingView_Step_1.png"), d, "a new round has a whole trampoline");
        });
    each("late.json", [](const Dump& d) {
        const std::string t = track1(d);
        // Either animation will do, since the bump is followed by the dazed sit and the dump may
        // catch her in one or the other.
        check(t == "After_Jump_Step1" || t == "After_Jump_Step2", d, "no bump landing: " + t);
        check(!d.visible("JumpingView_Step_1.png"), d, "the trampoline is still whole");
        check(d.visible("JumpingView_Step_BackPart_1.png") &&
                  d.visible("JumpingView_Step_BackPart_2.png"),
              d, "the broken parts are not shown");
        check(retryShown(d), d, "no retry button");
    });
    each("nine.json", [](const Dump& d) {
        check(std::fabs(percent(d) - 90) < 0.01, d, "nine leaps should show 90 %");
        check(playing(d), d, "nine leaps must not end the round");
    });
    each("won.json", [](const Dump& d) {
        check(std::fabs(percent(d) - 100) < 0.01, d, "ten leaps should show 100 %");
        // An opacity of 1 out of 255 can hardly be seen, but it differs from the 0 that playing()
        // requires, so it marks the round as over.
        check(opacity(d, "Complete_PopupBg.png") == 1, d, "play goes on after the tenth leap");
        check(track1(d) == "Happy", d, "she is not happy: " + track1(d));
    });
    return check.result(
        "early and late failures, both retries, nine and ten leaps as they should be");
}
