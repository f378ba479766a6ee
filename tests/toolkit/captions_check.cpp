// A whole script played with the vocal switch off, checked from its last
// dump: every voice line that started (the audio log's effects whose file
// is a voice line of assets/sound/voice_lines.tsv) showed its caption, its
// sentence as spoken, from the frame it started until the frame it ended
// (or until its screen went or a newer line took its room, the line still
// playing), and no caption showed for anything else.
//   captions_check DUMP VOICE_LINES_TSV
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "state_dump.h"

namespace {
using statedump::json;

// One frame of the driver's clock, and the dump's rounding to the millisecond.
constexpr double kFrame = 1.0 / 60, kSlack = 0.0015;

std::map<std::string, std::string> readSentences(const std::string& path) {
    std::map<std::string, std::string> sentences;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a != std::string::npos) sentences[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
    }
    return sentences;
}

std::string when(const json& t) {
    return t.is_null() ? "still" : std::to_string(t.get<double>());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: captions_check DUMP VOICE_LINES_TSV\n");
        return 2;
    }
    statedump::Dump d;
    if (!statedump::load(argv[1], d)) return 1;
    const auto sentences = readSentences(argv[2]);
    if (sentences.empty()) {
        std::fprintf(stderr, "no voice lines in %s\n", argv[2]);
        return 2;
    }
    if (!d.data.contains("captions")) {
        std::fprintf(stderr, "%s has no captions: were they shown at all?\n", argv[1]);
        return 1;
    }
    std::map<unsigned, const json*> captionOf;
    for (const json& c : d.data["captions"]["lines"]) captionOf[c["id"].get<unsigned>()] = &c;

    int faults = 0, lines = 0;
    auto fault = [&faults](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++faults;
    };
    for (const json& e : d.data["audio"]["effects"]) {
        const std::string file = e["file"];
        const unsigned id = e["id"];
        const auto known = sentences.find(file);
        const auto shown = captionOf.find(id);
        if (known == sentences.end()) {
            if (shown != captionOf.end()) fault("a caption for the effect " + file);
            continue;
        }
        ++lines;
        const std::string said = file + " (id " + std::to_string(id) + ", from " +
                                 std::to_string(e["start"].get<double>()) + ")";
        if (shown == captionOf.end()) {
            fault("no caption for " + said);
            continue;
        }
        const json& c = *shown->second;
        if (c["text"] != known->second)
            fault("the caption of " + said + " reads \"" + c["text"].get<std::string>() + "\"");
        const double start = e["start"], from = c["from"];
        if (std::abs(from - start) > kSlack)
            fault("the caption of " + said + " came at " + std::to_string(from));
        const json &stop = e["stop"], &until = c["until"];
        const std::string gone = c["gone"];
        if (gone == "screen left" || gone == "newer line") {
            // It went early: the line must still have been playing.
            if (until.is_null() ||
                (!stop.is_null() && until.get<double>() > stop.get<double>() + kFrame + kSlack))
                fault("the caption of " + said + " went (" + gone + ") at " + when(until) +
                      ", the line having ended at " + when(stop));
        } else if (stop.is_null() != until.is_null() ||
                   (!stop.is_null() &&
                    (until.get<double>() < stop.get<double>() - kSlack ||
                     until.get<double>() > stop.get<double>() + kFrame + kSlack))) {
            fault("the caption of " + said + " went at " + when(until) + ", its line at " +
                  when(stop));
        }
    }
    if (lines == 0) fault("no voice line started at all");
    std::printf("%d voice lines, %d faults\n", lines, faults);
    return faults == 0 ? 0 : 1;
}
