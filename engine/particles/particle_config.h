#pragma once
// A particle emitter description read from a .plist file with the usual
// particle-designer keys. Angles in degrees, times in seconds, sizes in points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace ww {

enum class EmitterMode : uint8_t { Gravity = 0, Radius = 1 };
// Where living particles stay when the emitter moves: Free leaves them
// behind in the world, Relative in the emitter's parent, Grouped moves them
// with the emitter.
enum class ParticlePositionType : uint8_t { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // -1: for ever
    float lifespan = 1, lifespanVariance = 0;
    float emissionRate = 0;  // particles per second
    float angle = 90, angleVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // -1: same as the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    BlendFunc blend = BlendFunc::alphaBlend();
    EmitterMode mode = EmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    float yCoordFlipped = 1;
    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;
    // Radius mode: particles spiral from the max radius to the min radius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;  // -1: keeps the start radius
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // Texture: a file next to the description, or encoded image bytes
    // decoded from the embedded data (base64 of gzip- or zlib-compressed image).
    std::string textureFileName;
    std::vector<uint8_t> embeddedImage;

    // nullptr and one log line when the text is not a usable description.
    static std::unique_ptr<ParticleConfig> parse(const std::string& text,
                                                 const std::string& nameForLog);
    static std::unique_ptr<ParticleConfig> load(const std::string& file);
};

// Helpers of the embedded texture, exposed for tests: false on bad input or
// when the result would pass `maxOut` bytes.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
bool inflateGzipOrZlib(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxOut);

}  // namespace ww
