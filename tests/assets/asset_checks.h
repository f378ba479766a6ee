// Checks that the game's asset files are present and decode, kind by kind.
// Each check returns an empty string when the file is fine, else what is wrong.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace assetcheck {

struct Entry {
    std::string name;  // exact file name in the resource folder
    std::string kind;  // image, voice, effect, music, skeleton, atlas, particle, font
    std::string area;  // who delivers it
};

// Reads "NAME<TAB>KIND<TAB>AREA" lines; '#' lines and blank lines are skipped.
// A malformed line is reported in *error and reading stops.
std::vector<Entry> readManifest(const std::string& path, std::string* error);

// Reads one word a line ('#' comments allowed).
std::set<std::string> readWordList(const std::string& path, std::string* error);

// Opens the libraries the checks use (SDL with the dummy audio driver,
// SDL_image, SDL_mixer with MP3, SDL_ttf). Returns an empty string on success.
std::string openLibraries();
void closeLibraries();

std::string checkImage(const std::string& path);
// A sound that decodes to something audible; *seconds gets its decoded length.
std::string checkSound(const std::string& path, double* seconds = nullptr);
// The sound as the game hears it: first channel of SDL_mixer's decoding.
std::string decodeSound(const std::string& path, std::vector<int16_t>* mono, int* rate);
// A font that opens and provides every character of `glyphs` (UTF-8, ASCII here).
std::string checkFont(const std::string& path, const std::string& glyphs = "");
// A particle description: a plist dictionary with maxParticles > 0 and a texture
// that exists beside it (and decodes) or is embedded (base64 of a gzip PNG).
std::string checkParticle(const std::string& path);
// A skeleton data file: JSON with bones, slots and animations.
std::string checkSkeleton(const std::string& path);
// A texture atlas: at least one page, every page image beside it decodes.
std::string checkAtlas(const std::string& path);

// Page image names of an atlas file (the first line of each block).
std::vector<std::string> atlasPages(const std::string& path, std::string* error);

// Runs the check that fits the entry's kind on dir/name.
std::string checkEntry(const std::string& dir, const Entry& e);

}  // namespace assetcheck
