// Checks what the dress-up session script leaves behind: the state dump at
// its end, and the two photos the host copied into the Pictures folder.
// Each photo is an RGB picture of the room as the screen shows it, with the
// dressed kitten but none of the controls (where a button, a tab, the panel
// or an item sits on screen the photo shows the room's background picture),
// and the second one is not the first again.
//   dressup_session_check DUMP.json PICTURES_DIR DATA_DIR RESOURCES_DIR
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
int failures = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

SDL_Surface* loadRgba(const fs::path& path, bool* hadAlpha) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    if (hadAlpha) *hadAlpha = raw->format->Amask != 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Mean absolute difference of the RGB channels over a square patch round
// (x, y) (pixel rows top-down), 0..255.
double patchDifference(SDL_Surface* a, SDL_Surface* b, int x, int y, int r = 5) {
    double sum = 0;
    int n = 0;
    for (int yy = y - r; yy <= y + r; ++yy)
        for (int xx = x - r; xx <= x + r; ++xx) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + yy * a->pitch + xx * 4;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + yy * b->pitch + xx * 4;
            for (int c = 0; c < 3; ++c) sum += std::abs(int(pa[c]) - int(pb[c]));
            n += 3;
        }
    return sum / n;
}

// A point of the dress-up layer as a pixel of the photo, rows top-down. The
// layer is squashed to 0.8 in y about the window's centre, so it stands
// from -128 to 1152 on screen; the photo shows it all, a point a pixel.
void toPixel(double lx, double ly, int* px, int* py) {
    *px = int(std::lround(lx));
    *py = int(std::lround(1152 - ly));
}

int countEffect(const nlohmann::json& dump, const std::string& file) {
    int n = 0;
    for (const auto& e : dump["audio"]["effects"]) n += e.value("file", "") == file;
    return n;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(
            stderr, "usage: dressup_session_check DUMP.json PICTURES_DIR DATA_DIR RESOURCES_DIR\n");
        return 2;
    }
    const fs::path dumpPath = argv[1], pictures = argv[2], data = argv[3], resources = argv[4];

    std::ifstream in(dumpPath);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) {
        std::fprintf(stderr, "%s is not a state dump\n", dumpPath.c_str());
        return 1;
    }
    if (dump.value("scene", "") != "Phase7_DressUp")
        fail("the session ends in " + dump.value("scene", "?"));
    if (countEffect(dump, "PARTICLE.mp3") != 1)
        fail("the celebration burst played " + std::to_string(countEffect(dump, "PARTICLE.mp3")) +
             " times, not once");
    int galleryCalls = 0;
    for (const auto& c : dump["host"])
        galleryCalls += c.value("method", "") == "SaveImageToGallery";
    if (galleryCalls != 2)
        fail("the gallery was asked " + std::to_string(galleryCalls) + " times, not twice");

    std::vector<fs::path> photos;
    if (fs::is_directory(pictures))
        for (const auto& e : fs::directory_iterator(pictures))
            if (e.path().extension() == ".png") photos.push_back(e.path());
    std::sort(photos.begin(), photos.end());
    if (photos.size() != 2) {
        fail(std::to_string(photos.size()) + " photos in " + pictures.string() + ", not 2");
        return 1;
    }

    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "no PNG decoder\n");
        return 2;
    }
    SDL_Surface* picture = loadRgba(resources / "ph7_bg.png", nullptr);
    if (!picture || picture->w != 768 || picture->h != 1024) {
        fail("the room's background picture is missing or not 768 x 1024");
        return 1;
    }
    // The room's picture is stretched 1.25 in the squashed layer: on screen,
    // and in the photo, it is 768 x 1280.
    SDL_Surface* room = SDL_CreateRGBSurfaceWithFormat(0, 768, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    if (!room || SDL_BlitScaled(picture, nullptr, room, nullptr) != 0) {
        fail("cannot stretch the room's picture");
        return 1;
    }
    SDL_FreeSurface(picture);
    // Where the controls sit in the layer: camera, undress, menu, the four
    // tabs, the page buttons and the three item places of the panel.
    const double controls[][2] = {{698, 1090}, {170, 1090}, {70, 1090}, {260, -36},
                                  {387, -36},  {515, -36},  {644, -36}, {77, 868},
                                  {77, 135},   {84, 749},   {84, 516},  {84, 283}};
    std::vector<SDL_Surface*> shots;
    for (const fs::path& p : photos) {
        bool alpha = true;
        SDL_Surface* s = loadRgba(p, &alpha);
        if (!s) {
            fail(p.string() + " does not decode");
            return 1;
        }
        shots.push_back(s);
        const std::string name = p.filename().string();
        if (alpha) fail(name + " has an alpha channel");
        if (s->w != 768 || s->h != 1280) {
            fail(name + " is " + std::to_string(s->w) + " x " + std::to_string(s->h) +
                 ", not the room as the screen shows it (768 x 1280)");
            continue;
        }
        for (const auto& c : controls) {
            int x, y;
            toPixel(c[0], c[1], &x, &y);
            const double d = patchDifference(s, room, x, y);
            if (d > 12)
                fail(name + ": something covers the room at layer (" + std::to_string(int(c[0])) +
                     ", " + std::to_string(int(c[1])) + ") (difference " + std::to_string(d) + ")");
        }
        // The kitten stands in it: her furry cheek is not the room.
        int x, y;
        toPixel(410, 560, &x, &y);
        const double d = patchDifference(s, room, x, y);
        if (d < 30)
            fail(name + ": no kitten where she stands (difference " + std::to_string(d) + ")");
    }
    if (shots.size() == 2 && shots[0]->w == shots[1]->w && shots[0]->h == shots[1]->h) {
        long differing = 0;
        for (int y = 0; y < shots[0]->h; ++y)
            for (int x = 0; x < shots[0]->w; ++x) {
                const auto* a =
                    static_cast<const uint8_t*>(shots[0]->pixels) + y * shots[0]->pitch + x * 4;
                const auto* b =
                    static_cast<const uint8_t*>(shots[1]->pixels) + y * shots[1]->pitch + x * 4;
                differing +=
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
            }
        if (differing < 2000)
            fail("the second photo is the first again (" + std::to_string(differing) +
                 " pixels differ)");
    }
    // The photo in the game's folder is the last one taken.
    std::ifstream last(data / "MyImage.png", std::ios::binary),
        second(photos.back(), std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(last)), {}),
        b((std::istreambuf_iterator<char>(second)), {});
    if (a.empty() || a != b) fail("MyImage.png is not the second photo");

    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
    SDL_FreeSurface(room);
    IMG_Quit();
    if (failures) return 1;
    std::printf(
        "two RGB photos of the dressed kitten without the controls, the second a new one\n");
    return 0;
}
