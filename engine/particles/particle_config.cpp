/*
 * Turns the text of a particle .plist into a checked ParticleConfig. load() vets the name, reads
 * the file and calls parse(), which first gathers the top-level key/value pairs into a map and
 * then fills the config from it, with a default for each missing key. A texture embedded as text
 * goes through decodeBase64() and, unless it is already a PNG, through inflateGzipOrZlib(). Any
 * failure gives a null pointer and a log line, so callers never receive a half-filled config.
 */
#include "engine/particles/particle_config.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {

constexpr int kMaxParticles = 50000;          // far above any real effect
constexpr size_t kMaxImageBytes = 16u << 20;  // an embedded texture, decompressed
// Plist numbers beyond this are refused, which also keeps the later float-to-int conversions
// within the range of int.
constexpr double kMaxMagnitude = 1e9;

// A Bool keeps its value in number as 1 or 0, so a numeric lookup accepts it; only Text is refused
// there.
struct PlistValue {
    enum Kind { Number, Text, Bool } kind = Number;
    double number = 0;
    std::string text;
};

}  // namespace

// Collects six bits per character in acc and emits a byte whenever eight are ready. For "TWFu", T
// (19) and W (22) give 19 * 64 + 22 = 1238; 1238 >> 4 is 77, 'M', and the low four bits (6) wait
// for the next character. Blanks are skipped, leftover bits short of a byte are dropped, and empty
// text succeeds with empty output. On false, out may hold the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        if (padding) return false;  // data after padding
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
            // Dropping the bits already emitted keeps acc within 12 bits, so it cannot overflow
            // however long the text is.
            acc &= (1u << bits) - 1;
        }
    }
    return true;
}

// Inflates in 16 KB steps into out. Success means the stream reached its proper end; every other
// exit from the loop leaves rc at another value, which empties out and returns false.
bool inflateGzipOrZlib(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxOut) {
    out.clear();
    if (in.empty()) return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // gzip or zlib header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    uint8_t buf[16384];
    int rc;
    do {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        size_t got = sizeof buf - zs.avail_out;
        // Tested before the append, so out never grows past maxOut even when a small input expands
        // enormously.
        if (out.size() + got > maxOut) {
            // Only marks the failure: any code but Z_STREAM_END has the same effect below.
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), buf, buf + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;  // truncated stream
            break;
        }
    } while (rc != Z_STREAM_END);
    // Reached from every exit of the loop, since zlib's internal state must be freed on failure as
    // well.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) out.clear();
    return rc == Z_STREAM_END;
}

// Structural errors and bad numbers fail at once. A value of the wrong kind is only noted in
// typeError by the lookups below and reported after the last of them, which lets the assignments
// stay plain expressions.
std::unique_ptr<ParticleConfig> ParticleConfig::parse(const std::string& text,
                                                      const std::string& name) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<ParticleConfig> {
        log("particles %s: %s", name.c_str(), why.c_str());
        return nullptr;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result pr =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!pr) return fail(std::string("not valid XML: ") + pr.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict>");

    std::map<std::string, PlistValue> values;
    // Each round starts on a key, finds the element after it as its value, and continues behind
    // that value. Comments and other non-element nodes may stand between them.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::strcmp(n.name(), "key") != 0)
            return fail(std::string("<") + n.name() + "> where a key belongs");
        std::string key = n.text().get();
        pugi::xml_node v = n.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!v) return fail("key \"" + key + "\" has no value");
        std::string kind = v.name();
        PlistValue pv;
        pv.kind = PlistValue::Number;
        if (kind == "real" || kind == "integer") {
            const char* s = v.text().get();
            char* end = nullptr;
            pv.number = std::strtod(s, &end);
            while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
            // strtod stops at the first character it cannot read, so after trailing blanks
            // anything left, as in "12px", is an error. It also accepts "nan" and "inf", hence the
            // finite test.
            if (!*s || !end || *end || !std::isfinite(pv.number) ||
                std::fabs(pv.number) > kMaxMagnitude)
                return fail("key \"" + key + "\" has a bad number");
        } else if (kind == "string") {
            pv.kind = PlistValue::Text;
            pv.text = v.text().get();
        } else if (kind == "true" || kind == "false") {
            pv.kind = PlistValue::Bool;
            pv.number = kind == "true";
        } else {
            // The empty Text entry is harmless under a key nobody asks for, but a numeric setting
            // stored this way fails as not being a number.
            pv.kind = PlistValue::Text;  // dates, data, nested dicts: not read
        }
        // A repeated key overwrites the earlier one, so the last value counts.
        values[key] = std::move(pv);
        // Stepping onto the value makes the loop's next_sibling() move past it to the next key.
        n = v;
    }

    std::string typeError;
    // A missing key yields def silently. A text value also yields def but records an error, and
    // only the first such error is kept for the log.
    auto num = [&](const char* key, float def) -> float {
        auto it = values.find(key);
        if (it == values.end()) return def;
        if (it->second.kind == PlistValue::Text) {
            if (typeError.empty()) typeError = std::string("key \"") + key + "\" is not a number";
            return def;
        }
        return float(it->second.number);
    };
    auto str = [&](const char* key) -> std::string {
        auto it = values.find(key);
        if (it == values.end()) return {};
        if (it->second.kind != PlistValue::Text) {
            if (typeError.empty()) typeError = std::string("key \"") + key + "\" is not a text";
            return {};
        }
        return it->second.text;
    };

    // Tells a particle description from any other valid plist; this is the one key that has no
    // default.
    if (!values.count("maxParticles")) return fail("no maxParticles: not a particle description");
    auto c = std::make_unique<ParticleConfig>();
    float maxParticles = num("maxParticles", 0);
    // 50000 itself passes. The bound matters because the emitter reserves room for this many
    // particles up front.
    if (maxParticles < 0 || maxParticles > kMaxParticles)
        return fail("maxParticles is out of range");
    c->maxParticles = int(maxParticles);
    c->duration = num("duration", -1);
    c->lifespan = num("particleLifespan", 1);
    c->lifespanVariance = num("particleLifespanVariance", 0);
    // Zero is allowed, so later divisions by the lifespan must guard against it.
    if (c->lifespan < 0) return fail("particleLifespan is negative");
    c->angle = num("angle", 90);
    c->angleVariance = num("angleVariance", 0);
    c->sourcePosition = {num("sourcePositionx", 0), num("sourcePositiony", 0)};
    c->sourcePositionVariance = {num("sourcePositionVariancex", 0),
                                 num("sourcePositionVariancey", 0)};
    c->startColor = {num("startColorRed", 1), num("startColorGreen", 1), num("startColorBlue", 1),
                     num("startColorAlpha", 1)};
    c->startColorVariance = {num("startColorVarianceRed", 0), num("startColorVarianceGreen", 0),
                             num("startColorVarianceBlue", 0), num("startColorVarianceAlpha", 0)};
    c->finishColor = {num("finishColorRed", 1), num("finishColorGreen", 1),
                      num("finishColorBlue", 1), num("finishColorAlpha", 1)};
    c->finishColorVariance = {num("finishColorVarianceRed", 0), num("finishColorVarianceGreen", 0),
                              num("finishColorVarianceBlue", 0),
                              num("finishColorVarianceAlpha", 0)};
    c->startSize = num("startParticleSize", 0);
    c->startSizeVariance = num("startParticleSizeVariance", 0);
    c->finishSize = num("finishParticleSize", 0);
    c->finishSizeVariance = num("finishParticleSizeVariance", 0);
    c->rotationStart = num("rotationStart", 0);
    c->rotationStartVariance = num("rotationStartVariance", 0);
    c->rotationEnd = num("rotationEnd", 0);
    c->rotationEndVariance = num("rotationEndVariance", 0);
    // Blend factors are the graphics library's enum values.
    auto factor = [](float v, uint32_t& out) {
        // The match must be exact, so a fractional or unlisted value fails instead of being
        // rounded to a neighbour.
        for (uint32_t f :
             {blend::ZERO, blend::ONE, blend::SRC_COLOR, blend::ONE_MINUS_SRC_COLOR,
              blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA, blend::DST_ALPHA,
              blend::ONE_MINUS_DST_ALPHA, blend::DST_COLOR, blend::ONE_MINUS_DST_COLOR})
            if (v == float(f)) {
                out = f;
                return true;
            }
        return false;
    };
    if (!factor(num("blendFuncSource", float(blend::SRC_ALPHA)), c->blend.src) ||
        !factor(num("blendFuncDestination", float(blend::ONE_MINUS_SRC_ALPHA)), c->blend.dst))
        return fail("a blend factor is not one the renderer knows");
    // The conversion drops the fraction, so 1.5 counts as 1. The range check must come before the
    // cast to the enum; the same holds for positionType.
    int mode = int(num("emitterType", 0));
    if (mode != 0 && mode != 1) return fail("emitterType is neither 0 (gravity) nor 1 (radius)");
    c->mode = EmitterMode(mode);
    int positionType = int(num("positionType", 0));
    if (positionType < 0 || positionType > 2) return fail("positionType is out of range");
    c->positionType = ParticlePositionType(positionType);
    // Only the sign is used: -3 becomes -1, while 0 and any positive number become 1.
    c->yCoordFlipped = num("yCoordFlipped", 1) < 0 ? -1.0f : 1.0f;
    c->gravity = {num("gravityx", 0), num("gravityy", 0)};
    c->speed = num("speed", 0);
    c->speedVariance = num("speedVariance", 0);
    c->radialAccel = num("radialAcceleration", 0);
    c->radialAccelVariance = num("radialAccelVariance", 0);
    c->tangentialAccel = num("tangentialAcceleration", 0);
    c->tangentialAccelVariance = num("tangentialAccelVariance", 0);
    c->rotationIsDir = num("rotationIsDir", 0) != 0;
    c->maxRadius = num("maxRadius", 0);
    c->maxRadiusVariance = num("maxRadiusVariance", 0);
    c->minRadius = num("minRadius", 0);
    c->minRadiusVariance = num("minRadiusVariance", 0);
    c->rotatePerSecond = num("rotatePerSecond", 0);
    c->rotatePerSecondVariance = num("rotatePerSecondVariance", 0);
    // Without a rate, the emitter keeps itself full.
    float defaultRate =
        c->lifespan > 0 ? float(c->maxParticles) / c->lifespan : float(c->maxParticles);
    // 100 particles living 2 seconds give 50 per second, so births balance deaths at the limit.
    // With a zero lifespan the particle count itself serves as the rate, which avoids the
    // division.
    c->emissionRate = num("emissionRate", defaultRate);
    if (c->emissionRate < 0) return fail("emissionRate is negative");
    c->textureFileName = str("textureFileName");
    std::string embedded = str("textureImageData");
    // Must stay after the last num() or str() call; a wrong kind found by a later lookup would go
    // unreported.
    if (!typeError.empty()) return fail(typeError);
    if (!embedded.empty()) {
        std::vector<uint8_t> packed;
        if (!decodeBase64(embedded, packed)) return fail("textureImageData is not base64");
        static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // The size test comes first so that memcmp never reads past a short buffer. A PNG is kept
        // as it is, because it has no gzip or zlib header and would fail to inflate.
        if (packed.size() >= 8 && std::memcmp(packed.data(), kPng, 8) == 0)
            c->embeddedImage = std::move(packed);
        else if (!inflateGzipOrZlib(packed, c->embeddedImage, kMaxImageBytes))
            return fail("textureImageData does not decompress");
    }
    return c;
}

// The name is checked before the file is touched. The result is null when the name is refused, the
// file cannot be read or parse() fails.
std::unique_ptr<ParticleConfig> ParticleConfig::load(const std::string& file) {
    if (!FileUtils::shared().isSafeAssetName(file)) {
        log("particles %s: refused: the name leaves the resource folder", file.c_str());
        return nullptr;
    }
    auto text = FileUtils::shared().readResourceText(file);
    if (!text) {
        log("particles %s: cannot read the file", file.c_str());
        return nullptr;
    }
    auto c = parse(*text, file);
    if (c && !c->textureFileName.empty()) {
        // The texture lives next to the description.
        size_t slash = file.rfind('/');
        // A bare "fire.png" named in "fx/fire.plist" becomes "fx/fire.png". A texture name that
        // has its own slash stays as written, as does one in a description without a folder.
        if (slash != std::string::npos && c->textureFileName.find('/') == std::string::npos)
            c->textureFileName = file.substr(0, slash + 1) + c->textureFileName;
    }
    return c;
}

}  // namespace ww
