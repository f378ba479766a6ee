// Reading particle descriptions: every key, defaults, the embedded texture,
// and refusing broken or hostile files.
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "plist_text.h"

using namespace ww;

namespace {

// Binary mode hands the parser the file's bytes unchanged. A file that cannot be opened comes back
// as an empty string rather than an error, so the parse that follows is what shows it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Packs three bytes, high bits first, into four characters of six bits each, and pads a short tail
// with '='. The single byte 3 becomes 0x030000, whose top two groups are 0 and 48, so the result
// is "Aw==".
std::string base64(const std::vector<uint8_t>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for inputs of
    // nought or one byte. Afterwards i stands at the first byte outside a whole group, with at
    // most two bytes left.
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
    }
    if (i + 1 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += k[(v >> 18) & 63], out += k[(v >> 12) & 63], out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
        out += k[(v >> 18) & 63], out += k[(v >> 12) & 63], out += k[(v >> 6) & 63], out += '=';
    }
    return out;
}

// Makes complete gzip data in memory, so the tests can build texture data of any size or damage.
// The one deflate call must finish the stream, so the buffer is sized from deflateBound, asked
// after the init since the bound depends on the chosen settings.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
    z_stream zs{};
    // A window of 15 bits is the largest; adding 16 asks zlib for a gzip header and trailer in
    // place of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Nearly all the numbers in the fixture differ from their neighbours', so a key read into the
// wrong field shows up as a wrong value.
TEST(ParticleConfig, ReadsEveryKeyOfADescription) {
    auto c = ParticleConfig::parse(readFile(WW_PARTICLE_FIXTURES "/spiral.plist"), "spiral.plist");
    // ASSERT, not EXPECT: a refused file gives null, and each check below reads through the
    // pointer.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 40);
    EXPECT_EQ(c->mode, EmitterMode::Radius);
    EXPECT_EQ(c->positionType, ParticlePositionType::Grouped);
    EXPECT_FLOAT_EQ(c->duration, 2.5f);
    EXPECT_FLOAT_EQ(c->angle, 30);
    EXPECT_FLOAT_EQ(c->angleVariance, 5);
    EXPECT_EQ(c->blend, (BlendFunc{blend::SRC_ALPHA, blend::ONE}));
    EXPECT_EQ(c->startColor, (Color4F{1, 0.75f, 0, 1}));
    EXPECT_FLOAT_EQ(c->startColorVariance.b, 0.2f);
    EXPECT_EQ(c->finishColor, (Color4F{0.25f, 0.5f, 1, 0}));
    EXPECT_FLOAT_EQ(c->finishColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(c->startSize, 16);
    EXPECT_FLOAT_EQ(c->startSizeVariance, 2);
    EXPECT_FLOAT_EQ(c->finishSize, 4);
    EXPECT_FLOAT_EQ(c->finishSizeVariance, 1);
    EXPECT_EQ(c->sourcePosition, Vec2(160, 240));
    EXPECT_EQ(c->sourcePositionVariance, Vec2(7, 8));
    EXPECT_FLOAT_EQ(c->rotationStart, -45);
    EXPECT_FLOAT_EQ(c->rotationStartVariance, 4.5f);
    EXPECT_FLOAT_EQ(c->rotationEnd, 180);
    EXPECT_FLOAT_EQ(c->rotationEndVariance, 18);
    EXPECT_EQ(c->gravity, Vec2(3, -4));
    EXPECT_FLOAT_EQ(c->speed, 55);
    EXPECT_FLOAT_EQ(c->speedVariance, 6);
    EXPECT_FLOAT_EQ(c->radialAccel, -2);
    EXPECT_FLOAT_EQ(c->radialAccelVariance, 1);
    EXPECT_FLOAT_EQ(c->tangentialAccel, 11);
    EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 3);
    EXPECT_FLOAT_EQ(c->maxRadius, 100);
    EXPECT_FLOAT_EQ(c->maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(c->minRadius, 20);
    EXPECT_FLOAT_EQ(c->minRadiusVariance, 2);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 9);
    EXPECT_FLOAT_EQ(c->lifespan, 2);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.5f);
    EXPECT_EQ(c->textureFileName, "spark.png");
    EXPECT_FLOAT_EQ(c->yCoordFlipped, -1);
    EXPECT_FLOAT_EQ(c->emissionRate, 20);  // no emissionRate key: max particles / lifespan
}

TEST(ParticleConfig, EmbeddedTextureIsDecodedToImageBytes) {
    auto c = ParticleConfig::parse(readFile(WW_ASSET_FIXTURES "/embedded_hearts.plist"),
                                   "embedded_hearts.plist");
    ASSERT_TRUE(c);
    // The PNG signature is eight bytes long, so more than eight means data follows it. This also
    // guards the indexing below; bytes 1 to 3 hold the letters.
    ASSERT_GT(c->embeddedImage.size(), 8u);
    EXPECT_EQ(c->embeddedImage[1], 'P');
    EXPECT_EQ(c->embeddedImage[2], 'N');
    EXPECT_EQ(c->embeddedImage[3], 'G');

    // The helpers agree with zlib on a round trip, for odd lengths too.
    for (size_t n : {0u, 1u, 2u, 3u, 1000u}) {
        std::vector<uint8_t> raw(n);
        // The values wrap at 256, and since 7 is odd they pass through all 256 byte values before
        // repeating, so the long case covers the whole alphabet.
        for (size_t i = 0; i < n; ++i) raw[i] = uint8_t(i * 7 + 3);
        std::vector<uint8_t> b64, back;
        ASSERT_TRUE(decodeBase64(base64(raw), b64));
        EXPECT_EQ(b64, raw);
        if (n == 0) continue;
        ASSERT_TRUE(inflateGzipOrZlib(gzip(raw), back, 1 << 20));
        EXPECT_EQ(back, raw);
    }
}

// Most cases give plist::single one bad entry, so the refusal can be laid to that entry. The log
// count matters as much as the null: one bad file must give one line, neither silence nor a flood.
TEST(ParticleConfig, BrokenOrHostileDescriptionsAreRefusedWithOneLogLine) {
    std::vector<uint8_t> zeros(20u << 20, 0);  // 20 MB of nothing packs very small
    std::string bomb = base64(gzip(zeros));
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    std::vector<uint8_t> packed = gzip(png);
    // Half the gzip data loses the checksum and length at its end. Its base64 is still well
    // formed, so this case gets past the decoding and has to be caught while inflating.
    packed.resize(packed.size() / 2);
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "maxParticles = 5"},
        {"truncated", plist::make(plist::single()).substr(0, 120)},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"not a particle description", plist::make({{"angle", plist::real(3)}})},
        {"a key without a value", "<plist><dict><key>maxParticles</key></dict></plist>"},
        {"huge particle count",
         plist::make(plist::single({{"maxParticles", plist::integer(2000000000)}}))},
        {"negative particle count",
         plist::make(plist::single({{"maxParticles", plist::integer(-3)}}))},
        {"a number given as text",
         plist::make(plist::single({{"maxParticles", plist::text("40")}}))},
        {"not a number", plist::make(plist::single({{"speed", "<real>fast</real>"}}))},
        {"a number past any use", plist::make(plist::single({{"speed", "<real>1e300</real>"}}))},
        {"unknown emitter type", plist::make(plist::single({{"emitterType", plist::integer(7)}}))},
        {"unknown position type",
         plist::make(plist::single({{"positionType", plist::integer(9)}}))},
        {"negative blend factor",
         plist::make(plist::single({{"blendFuncSource", plist::integer(-71)}}))},
        {"unknown blend factor",
         plist::make(plist::single({{"blendFuncDestination", plist::integer(12345)}}))},
        {"negative lifespan", plist::make(plist::single({{"particleLifespan", plist::real(-1)}}))},
        {"texture name that is a number",
         plist::make(plist::single({{"textureFileName", plist::integer(3)}}))},
        {"texture data that is not base64",
         plist::make(plist::single({{"textureImageData", plist::text("@@@@")}}))},
        {"texture data cut short",
         plist::make(plist::single({{"textureImageData", plist::text(base64(packed))}}))},
        {"texture data that inflates too far",
         plist::make(plist::single({{"textureImageData", plist::text(bomb)}}))},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count below belongs to this text alone.
        LogCapture logs;
        setLogToStderr(false);
        // EXPECT lets the remaining cases run after a failure, and lets this one reach the line
        // that turns stderr back on.
        EXPECT_EQ(ParticleConfig::parse(c.text, "bad.plist"), nullptr) << c.what;
        EXPECT_EQ(logs.lines().size(), 1u) << c.what;
        setLogToStderr(true);
    }
}

// Inputs the fuzzer once broke the loader with.
TEST(ParticleConfig, FuzzFindingsStayFixed) {
    namespace fs = std::filesystem;
    // Counts the files tried, since an empty folder would otherwise pass without testing anything.
    int n = 0;
    setLogToStderr(false);
    for (const auto& e : fs::directory_iterator(WW_PARTICLE_FIXTURES "/fuzz")) {
        auto c = ParticleConfig::parse(readFile(e.path().string()), e.path().filename().string());
        EXPECT_EQ(c, nullptr) << e.path();
        ++n;
    }
    setLogToStderr(true);
    EXPECT_GT(n, 0);
}

// Goes through load() by bare file name, as opposed to parse() on text, so finding the file under
// the resource root is tested too.
TEST(ParticleConfig, EveryShippedDescriptionLoadsWithItsTexture) {
    namespace fs = std::filesystem;
    // The root is set on the shared FileUtils, so load() and resourceExists() below both look in
    // this folder.
    FileUtils::shared().setResourceRoot(WW_RESOURCES);
    int n = 0;
    for (const auto& e : fs::directory_iterator(WW_RESOURCES)) {
        if (e.path().extension() != ".plist") continue;
        LogCapture logs;
        auto c = ParticleConfig::load(e.path().filename().string());
        ASSERT_TRUE(c) << e.path();
        // A good description must load without a word in the log; a warning counts as a failure
        // even when a config comes back.
        EXPECT_TRUE(logs.lines().empty()) << e.path();
        EXPECT_GT(c->maxParticles, 0) << e.path();
        // Either source of a texture will do: image bytes inside the description, or a named file
        // that is there in the resources.
        EXPECT_TRUE(!c->embeddedImage.empty() ||
                    FileUtils::shared().resourceExists(c->textureFileName))
            << e.path() << " names missing texture " << c->textureFileName;
        ++n;
    }
    // No descriptions at all is reported as a skip, not a pass, so the result does not look like a
    // check that was made.
    if (n == 0) GTEST_SKIP() << "no particle descriptions in Resources yet";
}

}  // namespace
