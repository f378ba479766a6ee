// Renders what the player hears through the game's own mixer (engine/audio/
// mixer.h, at the game's settings), from the delivered sound files decoded by
// the game's own decoder, for the mix checks.
//
//   mix_render lines RESOURCES OUT_DIR [--bed FILE]... LINE...
//     Each line spoken over the beds (the first bed is the music, the others
//     tool loops), as the game plays them; OUT_DIR/NN.wav holds the line with
//     0.3 s of the beds either side, mono. Prints the peak of each mix.
//     --plain: the beds not lowered and no limiter, as the mix was before.
//   mix_render screens RESOURCES --limit|--no-limit
//     For every screen of the tour, the loudest its sum gets with what can
//     sound together there; fails when one passes the mixer's ceiling
//     (--no-limit: the plain sum, as it was before the limiter).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/mixer.h"
#include "engine/storage/file_utils.h"

using namespace ww;

namespace {

struct Bed {
    Mixer::Samples samples;
    bool music = false;
};

Mixer::Samples load(const std::string& resources, const std::string& file) {
    std::ifstream in(resources + "/" + file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string error;
    Mixer::Samples s = bytes.empty() ? nullptr : decodeSound(bytes, &error);
    if (!s) std::fprintf(stderr, "cannot decode %s: %s\n", file.c_str(), error.c_str());
    return s;
}

void writeWav(const std::string& path, const std::vector<int16_t>& mono, int rate) {
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(mono.size() * 2);
    o.write("RIFF", 4);
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    o.write(reinterpret_cast<const char*>(mono.data()), bytes);
}

// Mixes `frames` frames with the music (looped from `musicAt`) in the stream,
// as SDL_mixer leaves it at full music volume; returns the stereo output.
std::vector<int16_t> render(Mixer& m, const Mixer::Samples& music, size_t& musicAt, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        int16_t s = 0;
        if (music && !music->empty()) {
            s = (*music)[musicAt];
            musicAt = (musicAt + 1) % music->size();
        }
        out[size_t(f) * 2] = out[size_t(f) * 2 + 1] = s;
    }
    for (int at = 0; at < frames; at += 1024)
        m.mix(out.data() + size_t(at) * 2, std::min(1024, frames - at));
    return out;
}

double peakDb(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t x : s) peak = std::max(peak, std::abs(int(x)));
    return 20 * std::log10(std::max(1, peak) / 32768.0);
}

int lines(const std::string& resources, const std::string& outDir, std::vector<std::string> beds,
          const std::vector<std::string>& lineFiles, const MixSettings& settings, int rate) {
    Mixer::Samples music = beds.empty() ? nullptr : load(resources, beds[0]);
    std::vector<Mixer::Samples> loops;
    for (size_t i = 1; i < beds.size(); ++i) loops.push_back(load(resources, beds[i]));
    if ((!beds.empty() && !music) || std::count(loops.begin(), loops.end(), nullptr)) return 1;
    for (size_t n = 0; n < lineFiles.size(); ++n) {
        Mixer::Samples line = load(resources, lineFiles[n]);
        if (!line) return 1;
        Mixer m(rate, 2, settings);
        // Each line meets the beds at another place of theirs.
        size_t musicAt = music ? size_t(n * 7.37 * rate) % music->size() : 0;
        unsigned id = 1;
        for (const auto& l : loops)
            if (l) m.play(id++, l, true, 1, 1, SoundRole::ToolLoop);
        const int lead = int((1.0 + std::fmod(n * 0.37, 2.0)) * rate);
        const int pad = int(0.3 * rate);
        render(m, music, musicAt, lead - pad);
        m.play(id, line, false, 1, 1, SoundRole::Voice);
        std::vector<int16_t> out = render(m, music, musicAt, pad + int(line->size()) + pad);
        std::vector<int16_t> mono(out.size() / 2);
        for (size_t f = 0; f < mono.size(); ++f)
            mono[f] = int16_t((out[2 * f] + out[2 * f + 1]) / 2);
        char name[32];
        std::snprintf(name, sizeof name, "/%02zu.wav", n);
        writeWav(outDir + name, mono, rate);
        std::printf("%s\tpeak %.1f dBFS\n", lineFiles[n].c_str(), peakDb(out));
    }
    return 0;
}

// What can sound together on each screen of the tour: its music, the tool
// loops that run at once, its effects and its longest lines.
struct Screen {
    const char* name;
    const char* music;
    std::vector<const char*> loops, effects, lines;
};
const Screen kScreens[] = {
    {"home", "main screen.mp3", {}, {"particle 1.mp3", "Cat_Random2.mp3"}, {"WHISKERWELL.mp3"}},
    {"map", "level  screen.mp3", {}, {"particle 1.mp3", "Other button.mp3"}, {}},
    {"bath",
     "level  screen.mp3",
     {"Shower.mp3"},
     {"PARTICLE.mp3", "Tool back.mp3"},
     {"You were of great help,Thank you so much.mp3", "time for a shower.mp3"}},
    {"bath dryer",
     "level  screen.mp3",
     {"blower.mp3"},
     {"particle 1.mp3"},
     {"let's dry him up.mp3"}},
    {"bath soap",
     "level  screen.mp3",
     {"soap rub.mp3"},
     {"particle 1.mp3"},
     {"apply the soap.mp3"}},
    {"health",
     "level  screen.mp3",
     {},
     {"X-ray.mp3", "pop up Window open.mp3", "PARTICLE.mp3"},
     {"lets measure the height adjust the slider  by pressing stop.mp3", "time for an xray.mp3"}},
    {"feeding",
     "level  screen.mp3",
     {},
     {"Object Put in shadow.mp3", "Cat_Eat.mp3", "PARTICLE.mp3"},
     {"match the food items with  their shape.mp3"}},
    {"nose laser",
     "level  screen.mp3",
     {"laser.mp3"},
     {"particle 1.mp3"},
     {"use the laser to get rid of them.mp3"}},
    {"nose trimmer",
     "level  screen.mp3",
     {"hair trimmer.mp3"},
     {"particle 1.mp3"},
     {"trim those unwanted hair.mp3"}},
    {"treadmill",
     "level  screen.mp3",
     {"Treadmill Machine Run.mp3", "Front Cat_Walk.mp3"},
     {"Tap Button.mp3"},
     {"to controll the speed press left and right.mp3",
      "watchout for the top bar to mainain the speed.mp3"}},
    {"trampoline",
     "level  screen.mp3",
     {},
     {"Tap Jump.mp3", "Tap Jump_Land.mp3", "PARTICLE.mp3"},
     {"make him jump by tapping on the trampolline.mp3", "wow you are doing fine.mp3"}},
    {"dress-up",
     "level  screen.mp3",
     {},
     {"Camera Click.mp3", "Cat_Dress_Happy.mp3"},
     {"its dressup time pick your favourite one.mp3", "very stylish.mp3"}},
};

// The loudest the screen's sum gets: its loops run, and each line starts,
// with the effects, at 20 places 0.1 s apart against them.
double screenPeak(const std::string& resources, const Screen& screen, const MixSettings& settings,
                  int rate) {
    Mixer::Samples music = load(resources, screen.music);
    std::vector<Mixer::Samples> loops, effects, lines;
    for (auto* f : screen.loops) loops.push_back(load(resources, f));
    for (auto* f : screen.effects) effects.push_back(load(resources, f));
    for (auto* f : screen.lines) lines.push_back(load(resources, f));
    if (lines.empty()) lines.push_back(nullptr);
    double worst = -99;
    for (const auto& line : lines) {
        for (int align = 0; align < 20; ++align) {
            Mixer m(rate, 2, settings);
            size_t musicAt = size_t(align * 1.3 * rate) % music->size();
            unsigned id = 1;
            for (const auto& l : loops) m.play(id++, l, true, 1, 1, SoundRole::ToolLoop);
            worst =
                std::max(worst, peakDb(render(m, music, musicAt, rate / 2 + rate * align / 10)));
            if (line) m.play(id++, line, false, 1, 1, SoundRole::Voice);
            for (const auto& e : effects) m.play(id++, e, false, 1, 1, SoundRole::Effect);
            worst = std::max(worst, peakDb(render(m, music, musicAt, rate * 4)));
        }
    }
    return worst;
}

int screens(const std::string& resources, bool limit, int rate) {
    MixSettings settings;
    if (!limit) settings.ceiling = 1e9f;  // the plain sum, as without the limiter
    const double ceiling = 20 * std::log10(MixSettings{}.ceiling);
    int faults = 0;
    for (const auto& screen : kScreens) {
        const double peak = screenPeak(resources, screen, settings, rate);
        const bool clips = peak > ceiling + 0.05;
        faults += clips;
        std::printf("%-14s peak %+.2f dBFS%s\n", screen.name, peak, clips ? "  CLIPS" : "");
    }
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: mix_render lines|stack RESOURCES ...\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no mixing: %s\n", SDL_GetError());
        return 2;
    }
    Mix_Init(MIX_INIT_MP3);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const std::string mode = argv[1], resources = argv[2];
    int rc = 2;
    if (mode == "lines") {
        std::vector<std::string> beds, files;
        MixSettings settings;
        for (int i = 4; i < argc; ++i) {
            if (std::string(argv[i]) == "--bed" && i + 1 < argc) {
                beds.push_back(argv[++i]);
            } else if (std::string(argv[i]) == "--plain") {
                // The beds left at their level, as before the mixer lowered them.
                settings.musicUnderVoiceDb = settings.toolLoopsUnderVoiceDb = 0;
                settings.ceiling = 1e9f;
            } else {
                files.push_back(argv[i]);
            }
        }
        rc = lines(resources, argv[3], beds, files, settings, rate);
    } else if (mode == "screens") {
        rc = screens(resources, std::string(argv[3]) != "--no-limit", rate);
    }
    Mix_CloseAudio();
    SDL_Quit();
    return rc;
}
