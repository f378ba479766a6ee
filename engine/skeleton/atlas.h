#pragma once
// Texture atlases in the common text layout: pages (an image name with its
// size), each followed by named regions. Both the older region keys (xy, size,
// orig, offset, rotate: true) and the newer ones (bounds, offsets, rotate: 90)
// are read. Regions keep pixel rectangles; texture coordinates come from
// mapToPage, which undoes whitespace stripping and rotation.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace ww::skel {

struct AtlasPage {
    std::string name;           // image file, next to the atlas
    int width = 0, height = 0;  // 0 when the file does not say (the image's own size is used)
    bool premultipliedAlpha = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int index = -1;
    int x = 0, y = 0;           // top-left of the packed pixels on the page
    int width = 0, height = 0;  // packed size, unrotated
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;  // packed part inside the original, from its bottom-left
    int degrees = 0;               // 0, 90, 180 or 270: how the packed part lies on the page

    // Page texture coordinates (v down, [0, 1]) of a point of the original
    // image given as (u, v) fractions from its top-left. Points in stripped
    // whitespace extrapolate. pageW / pageH: the page's pixel size.
    Vec2 mapToPage(float u, float v, float pageW, float pageH) const;
};

class Atlas {
public:
    // Parses atlas text; nullptr and one log line when it is malformed.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& nameForLog);
    // Reads the atlas through FileUtils; page image names are resolved next to it.
    static std::unique_ptr<Atlas> load(const std::string& file);

    const std::vector<AtlasPage>& pages() const { return _pages; }
    const std::vector<AtlasRegion>& regions() const { return _regions; }
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::string& file() const { return _file; }

private:
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
    std::string _file;
};

}  // namespace ww::skel
