// Reads the state dumps that the trampoline play-through writes into its
// fresh folder and checks each moment of the round: the early failure, the
// retry that plays at once, the broken trampoline, the ninth and the tenth
// good leap. Usage: trampoline_dump_check DUMP_DIR
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

using nlohmann::json;

namespace {
// The count is raised by check() and read once at the end of main, where it decides the exit code.
int failures = 0;

// A failed check is printed and counted but does not stop the run, so one pass reports the
// problems in all the dumps.
void check(bool ok, const std::string& dump, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", dump.c_str(), what.c_str());
        ++failures;
    }
}

// The search goes depth first, with a node before its children, and the first match wins when
// several nodes use the same file. The pointer leads into the dump itself, so it is good only
// while that dump lives.
const json* findFile(const json& node, const std::string& file) {
    if (node.value("file", "") == file) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const json* hit = findFile(child, file)) return hit;
    return nullptr;
}

// The dump's node for the file; a null node when it is missing.
const json& node(const json& dump, const std::string& file) {
    // It is static because the function returns a reference. It has to be an empty object and not
    // a JSON null, since value() throws on anything but an object; this way the callers simply get
    // their defaults.
    static const json none = json::object();
    const json* hit = findFile(dump["nodes"], file);
    return hit ? *hit : none;
}

// An empty string stands for a missing kitten, a missing track list or nothing on track 1, and it
// matches none of the expected animation names.
std::string track1(const json& dump) {
    const json& kitten = node(dump, "Cat.json");
    if (!kitten.contains("tracks") || !kitten["tracks"].contains("1")) return "";
    return kitten["tracks"]["1"].value("animation", "");
}
// A missing node counts as not visible.
bool visible(const json& dump, const std::string& file) {
    return node(dump, file).value("visible", false);
}
// The default of -1 lies outside 0 to 255, so a missing node cannot pass a comparison with a real
// opacity.
int opacity(const json& dump, const std::string& file) {
    return node(dump, file).value("opacity", -1);
}
double percent(const json& dump) {
    return node(dump, "JumpingView_Progerss_2.png").value("percent", -1.0);
}
// The button is judged by its place and not by a visible flag: it is shown when it stands within
// half a point of (384, 365) on both axes.
bool retryShown(const json& dump) {
    const json& b = node(dump, "Setting_Retry.png");
    return b.contains("pos") && std::fabs(b["pos"][0].get<double>() - 384) < 0.5 &&
           std::fabs(b["pos"][1].get<double>() - 365) < 0.5;
}
// Playing: the dimmer clear, no start prompt, the retry button away.
bool playing(const json& dump) {
    // The prompt is the first node that uses this font, and a scale of 0 means it is put away. If
    // it is missing altogether, the round does not count as playing.
    const json& prompt = node(dump, "Arial Black.ttf");
    return opacity(dump, "Complete_PopupBg.png") == 0 && prompt.contains("scale") &&
           prompt["scale"][0].get<double>() == 0 && !retryShown(dump);
}
bool retryKey(const json& dump) {
    return dump.contains("settings") && dump["settings"].value("isRetry", false);
}
}  // namespace

// The exit code is 2 for wrong usage, 1 when at least one check failed and 0 when all passed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trampoline_dump_check DUMP_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Loads one dump by name and hands it to the checks for that moment. A dump that cannot be
    // read counts as one failure and skips its own checks, while the other dumps are still
    // examined.
    auto each = [&](const char* name,
                    const std::function<void(const json&, const std::string&)>& f) {
        const std::string path = dir + "/" + name;
        std::ifstream in(path);
        // The last argument turns parse exceptions off. A file that did not open gives empty
        // input, which comes back as discarded just like broken JSON.
        const json dump = json::parse(in, nullptr, false);
        if (dump.is_discarded() || !dump.is_object()) {
            check(false, path, "missing or not a state dump");
            return;
        }
        // A wrong scene is only counted; the checks below still run on the dump.
        check(dump.value("scene", "") == "Phase6", path, "not the trampoline");
        f(dump, path);
    };

    each("early.json", [](const json& d, const std::string& p) {
        check(track1(d) == "After_Walk", p, "she does not give up: " + track1(d));
        check(retryShown(d), p, "no retry button");
        // The dimmer's opacity tells the states apart: 255 after this failure, 0 while playing and
        // 1 once the round is won.
        check(opacity(d, "Complete_PopupBg.png") == 255, p, "the dimmer is not in");
        check(visible(d, "JumpingView_Step_1.png"), p, "the trampoline should stand");
        check(percent(d) == 0, p, "progress after a failure");
    });
    // Both retries must meet the same conditions, so nothing may carry over from the first to the
    // second, neither progress nor the isRetry setting.
    for (const char* retry : {"retry-1.json", "retry-2.json"})
        each(retry, [](const json& d, const std::string& p) {
            check(playing(d), p, "the retry does not play at once");
            check(!retryKey(d), p, "isRetry is still set");
            check(percent(d) == 0, p, "a new round starts empty");
            check(visible(d, "JumpingView_Step_1.png"), p, "a new round has a whole trampoline");
        });
    each("late.json", [](const json& d, const std::string& p) {
        const std::string t = track1(d);
        // Either of the two landing animations is accepted, since the dump may catch her in the
        // first or the second.
        check(t == "After_Jump_Step1" || t == "After_Jump_Step2", p, "no bump landing: " + t);
        check(!visible(d, "JumpingView_Step_1.png"), p, "the trampoline is still whole");
        check(visible(d, "JumpingView_Step_BackPart_1.png") &&
                  visible(d, "JumpingView_Step_BackPart_2.png"),
              p, "the broken parts are not shown");
        check(retryShown(d), p, "no retry button");
    });
    each("nine.json", [](const json& d, const std::string& p) {
        // Each good leap adds 10 %, so nine give 90. The small tolerance allows for rounding in
        // the stored number.
        check(std::fabs(percent(d) - 90) < 0.01, p, "nine leaps should show 90 %");
        check(playing(d), p, "nine leaps must not end the round");
    });
    each("won.json", [](const json& d, const std::string& p) {
        check(std::fabs(percent(d) - 100) < 0.01, p, "ten leaps should show 100 %");
        // An opacity of 1 is hardly visible, but it is enough to make playing() false, whereas the
        // ninth leap must leave it at 0.
        check(opacity(d, "Complete_PopupBg.png") == 1, p, "play goes on after the tenth leap");
        check(track1(d) == "Happy", p, "she is not happy: " + track1(d));
    });
    if (failures) return 1;
    std::printf("early and late failures, both retries, nine and ten leaps as they should be\n");
    return 0;
}
