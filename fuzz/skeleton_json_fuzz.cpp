// Skeleton JSON: parse, then pose every animation at a few times (its
// constraints acting), build the geometry of every slot and hit-test the
// bounding boxes, so that accepted files are also safe to play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/animation_state.h"

using namespace ww::skel;

namespace {
const Atlas* fixtureAtlas() {
    static auto atlas = Atlas::parse(
        "\npage.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "body\n  rotate: false\n  xy: 0, 0\n  size: 64, 64\n  orig: 64, 64\n  offset: 0, 0\n  "
        "index: -1\n"
        "head\n  rotate: true\n  xy: 64, 0\n  size: 32, 48\n  orig: 40, 50\n  offset: 2, 1\n  "
        "index: -1\n",
        "fixture.atlas");
    return atlas.get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (ww::setLogToStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const SkeletonData> sd =
        SkeletonData::parse(text, fixtureAtlas(), 1.0f, "fuzz.json");
    if (!sd) return 0;
    Skeleton skeleton(sd);
    for (const auto& skin : sd->skins()) skeleton.setSkin(skin->name);
    AnimationState state(sd);
    SlotGeometry g;
    for (const Animation& a : sd->animations()) {
        state.setAnimation(0, &a, true);
        state.addAnimation(1, &a, false, 0);
        for (float dt : {0.0f, 0.1f, 0.37f, 1.5f}) {
            state.update(dt);
            state.apply(skeleton);
            for (const Slot& s : skeleton.slots()) skeleton.slotGeometry(s, g);
            (void)skeleton.boundingBoxAt({0, 0});
        }
    }
    (void)skeleton.bounds();
    return 0;
}
