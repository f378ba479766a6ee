// Atlas text: parse, then map every region's corners to its page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs once per process, so logging is switched off on the first input
    // only.
    static bool quiet = (ww::setLogToStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto atlas = ww::skel::Atlas::parse(text, "fuzz.atlas");
    if (!atlas) return 0;
    for (const auto& r : atlas->regions()) {
        // The index is range-checked by at(): a page of -1 turns into a huge size_t and throws,
        // which ends the run.
        const auto& page = atlas->pages().at(size_t(r.page));
        (void)r.mapToPage(0, 0, float(page.width), float(page.height));
        (void)r.mapToPage(1, 1, float(page.width), float(page.height));
        (void)atlas->findRegion(r.name);
    }
    return 0;
}
