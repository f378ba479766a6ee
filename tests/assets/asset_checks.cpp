/*
 * Decodes or parses game assets with the real libraries and tells whether each is usable. A check
 * returns an empty string for a pass and otherwise a message that names the file and the first
 * problem found. readManifest() supplies the entries, and checkEntry() picks the check by an
 * entry's kind; the atlas and particle checks go on to the images they refer to. openLibraries()
 * must succeed before images, sounds or fonts are checked, and closeLibraries() comes last.
 */
#include "asset_checks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace assetcheck {
namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives "." for a bare name and an empty string for a file directly under the root, so that adding
// "/" and a file name makes a valid path in both cases.
std::string dirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string missing(const std::string& path) {
    return "missing: " + path;
}

// Collects 6 bits per character and writes a byte as soon as 8 are there. For "TWFu", T (19) and W
// (22) give 12 bits: the upper 8 are 77, 'M', and 4 wait for the next character. Bits shifted out
// of `acc` have been written already, so long input does no harm. Input that yields no byte counts
// as a failure.
bool decodeBase64(const std::string& in, std::string* out) {
    static const std::string chars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    uint32_t acc = 0;
    int bits = 0;
    out->clear();
    for (char c : in) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        auto pos = chars.find(c);
        if (pos == std::string::npos) return false;
        acc = (acc << 6) | static_cast<uint32_t>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out->push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    return !out->empty();
}

// Inflates gzip or zlib data (the embedded texture may use either header).
bool inflateAny(const std::string& in, std::string* out) {
    z_stream zs{};
    // 15 is the largest window, and adding 32 lets zlib tell gzip from zlib by the header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    char buf[16384];
    int rc = Z_OK;
    out->clear();
    // Each pass empties one buffer into `out`. Truncated data ends the loop too, because inflate()
    // then reports Z_BUF_ERROR; only Z_STREAM_END counts as success below.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        out->append(buf, sizeof buf - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END && !out->empty();
}

std::string checkImageBytes(const std::string& bytes, const std::string& what) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close `rw`, even when loading fails. The stream reads straight from
    // `bytes` without a copy.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return what + ": does not decode as an image: " + IMG_GetError();
    bool empty = s->w <= 0 || s->h <= 0;
    SDL_FreeSurface(s);
    return empty ? what + ": empty image" : "";
}

}  // namespace

// Writes `error` only on failure, so the caller must pass it in empty. After a malformed line the
// entries read so far are still returned.
std::vector<Entry> readManifest(const std::string& path, std::string* error) {
    std::vector<Entry> out;
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return out;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto t1 = line.find('\t');
        // With "cat.png<TAB>image<TAB>menu" t1 is 7 and t2 is 13, so the kind is the 5 characters
        // from 8 on. A line needs exactly two tabs and a name; the kind and the area may be empty
        // here.
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos || t1 == 0) {
            *error = path + ":" + std::to_string(n) + ": expected NAME<TAB>KIND<TAB>AREA";
            return out;
        }
        out.push_back({line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)});
    }
    return out;
}

std::set<std::string> readWordList(const std::string& path, std::string* error) {
    std::set<std::string> out;
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return out;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line[0] != '#') out.insert(line);
    }
    return out;
}

std::string openLibraries() {
    // The dummy drivers let the checks run without a sound card or display; the final 0 keeps a
    // value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return std::string("SDL_Init: ") + SDL_GetError();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return std::string("IMG_Init: ") + IMG_GetError();
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        return std::string("Mix_Init: ") + Mix_GetError();
    // The mixer converts loaded sounds to the format opened here. checkSound() and decodeSound()
    // read the result as int16_t, so another sample format here would break both.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        return std::string("Mix_OpenAudio: ") + Mix_GetError();
    if (TTF_Init() != 0) return std::string("TTF_Init: ") + TTF_GetError();
    return "";
}

void closeLibraries() {
    TTF_Quit();
    Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::string checkImage(const std::string& path) {
    if (!isFile(path)) return missing(path);
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return path + ": does not decode: " + IMG_GetError();
    bool empty = s->w <= 0 || s->h <= 0;
    SDL_FreeSurface(s);
    return empty ? path + ": empty image" : "";
}

// `seconds` may be null; otherwise it is set even for a sound then rejected as silent or clipping.
// `count` covers all channels: at 44100 Hz in stereo, 176400 samples are 2 s. The lower peak limit
// comes from 32768 * 10^(-30/20), about 1036.
std::string checkSound(const std::string& path, double* seconds) {
    if (!isFile(path)) return missing(path);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return path + ": does not decode: " + Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const auto* samples = reinterpret_cast<const int16_t*>(c->abuf);
    size_t count = c->alen / sizeof(int16_t);
    int peak = 0;
    for (size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    double secs = freq > 0 && channels > 0 ? double(count) / (double(freq) * channels) : 0.0;
    Mix_FreeChunk(c);
    if (seconds) *seconds = secs;
    if (count == 0) return path + ": decodes to no audio";
    // -30 dBFS: quieter than that, nobody hears it over the music.
    if (peak < 1036) return path + ": (almost) silent, peak " + std::to_string(peak);
    // -0.5 dBFS: louder than that after decoding, the sound clips somewhere.
    if (peak > 30900) return path + ": clips, peak " + std::to_string(peak);
    return "";
}

// Takes the first channel alone instead of mixing: six stereo samples give numbers 0, 2 and 4.
// `mono` and `rate` must not be null, and both stay untouched if the file is missing or does not
// decode.
std::string decodeSound(const std::string& path, std::vector<int16_t>* mono, int* rate) {
    if (!isFile(path)) return missing(path);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return path + ": does not decode: " + Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const auto* samples = reinterpret_cast<const int16_t*>(c->abuf);
    size_t count = c->alen / sizeof(int16_t);
    mono->clear();
    // Without the test for channels > 0 a step of 0 would never end; the second condition drops an
    // incomplete last frame.
    for (size_t i = 0; channels > 0 && i + channels <= count; i += channels)
        mono->push_back(samples[i]);
    Mix_FreeChunk(c);
    *rate = freq;
    return mono->empty() ? path + ": decodes to no audio" : "";
}

std::string checkFont(const std::string& path, const std::string& glyphs) {
    if (!isFile(path)) return missing(path);
    TTF_Font* f = TTF_OpenFont(path.c_str(), 40);
    if (!f) return path + ": does not open: " + TTF_GetError();
    std::string lacking;
    // Each byte is looked up as one character code, so `glyphs` should hold single-byte
    // characters. Unsigned keeps codes above 127 from turning negative.
    for (unsigned char ch : glyphs)
        if (!TTF_GlyphIsProvided(f, ch)) lacking.push_back(static_cast<char>(ch));
    TTF_CloseFont(f);
    return lacking.empty() ? "" : path + ": lacks glyphs \"" + lacking + "\"";
}

std::string checkParticle(const std::string& path) {
    if (!isFile(path)) return missing(path);
    pugi::xml_document doc;
    auto res = doc.load_file(path.c_str());
    if (!res) return path + ": not XML: " + res.description();
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return path + ": no plist dictionary";
    std::string maxParticles, textureName, textureData, duration;
    // A plist dictionary lists each key followed by its value as siblings, so the element after a
    // key is its value. Keys in nested dictionaries are not seen.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        std::string k = key.text().get();
        if (k == "maxParticles") maxParticles = value.text().get();
        if (k == "textureFileName") textureName = value.text().get();
        if (k == "textureImageData") textureData = value.text().get();
        if (k == "duration") duration = value.text().get();
    }
    if (maxParticles.empty() || std::atof(maxParticles.c_str()) < 1)
        return path + ": no positive maxParticles";
    if (duration.empty()) return path + ": no duration";
    // Embedded data takes precedence: once present it decides the result, and textureFileName is
    // not looked at.
    if (!textureData.empty()) {
        std::string packed, png;
        if (!decodeBase64(textureData, &packed)) return path + ": textureImageData is not base64";
        if (!inflateAny(packed, &png)) return path + ": textureImageData is not gzip/zlib data";
        return checkImageBytes(png, path + " (embedded texture)");
    }
    if (textureName.empty())
        return path + ": no texture (neither textureFileName nor textureImageData)";
    std::string texture = dirOf(path) + "/" + textureName;
    if (!isFile(texture)) return path + ": texture " + missing(texture);
    return checkImage(texture);
}

std::string checkSkeleton(const std::string& path) {
    if (!isFile(path)) return missing(path);
    std::ifstream in(path);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return path + ": not JSON";
    if (!j.is_object()) return path + ": not a JSON object";
    // contains() must come first, since operator[] on a non-const object would insert a missing
    // key. The slots, unlike bones and animations, may be empty.
    if (!j.contains("bones") || !j["bones"].is_array() || j["bones"].empty())
        return path + ": no bones";
    if (!j.contains("slots") || !j["slots"].is_array()) return path + ": no slots";
    if (!j.contains("animations") || !j["animations"].is_object() || j["animations"].empty())
        return path + ": no animations";
    return "";
}

// The first line of the file and the first after a blank line each name a page; the rest of the
// block is skipped. So "a.png", "size: 64,64", a blank line and "b.png" give two pages. A colon in
// the name's place means the name is missing, and the pages found so far are returned with the
// error.
std::vector<std::string> atlasPages(const std::string& path, std::string* error) {
    std::vector<std::string> pages;
    std::ifstream in(path);
    if (!in) {
        *error = missing(path);
        return pages;
    }
    std::string line;
    bool blockStart = true;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty()) {
            blockStart = true;
            continue;
        }
        if (blockStart) {
            if (t.find(':') != std::string::npos) {
                *error = path + ": a block starts with \"" + t + "\" instead of a page image name";
                return pages;
            }
            pages.push_back(t);
        }
        blockStart = false;
    }
    return pages;
}

std::string checkAtlas(const std::string& path) {
    if (!isFile(path)) return missing(path);
    std::string err;
    auto pages = atlasPages(path, &err);
    if (!err.empty()) return err;
    if (pages.empty()) return path + ": no page";
    for (const auto& p : pages) {
        std::string page = dirOf(path) + "/" + p;
        if (!isFile(page)) return path + ": page " + missing(page);
        std::string e = checkImage(page);
        if (!e.empty()) return e;
    }
    return "";
}

std::string checkEntry(const std::string& dir, const Entry& e) {
    std::string path = dir + "/" + e.name;
    if (e.kind == "image") return checkImage(path);
    if (e.kind == "voice" || e.kind == "effect" || e.kind == "music") return checkSound(path);
    if (e.kind == "font") return checkFont(path);
    if (e.kind == "particle") return checkParticle(path);
    if (e.kind == "skeleton") return checkSkeleton(path);
    if (e.kind == "atlas") return checkAtlas(path);
    // An unknown kind is a failure, so a misspelt one in the manifest cannot pass unchecked.
    return e.name + ": unknown kind " + e.kind;
}

}  // namespace assetcheck
