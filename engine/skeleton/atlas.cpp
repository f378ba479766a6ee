/*
 * Reads a texture atlas from text into pages and regions, and maps points of an original image to
 * coordinates on its page. load checks the name, reads the text, passes it to parse and then puts
 * the atlas folder in front of the page names. parse walks the text once: a blank line ends the
 * current region, a line without a colon names a page or region, and a line with one sets a field
 * of the entry last named. A malformed value ends the parse with a log line and a null result, so
 * no half-read atlas reaches the caller.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww::skel {
namespace {

// Limits that keep a hostile file from asking for absurd sizes.
constexpr int kMaxPixels = 1 << 16;
// Pages and regions count together towards this limit.
constexpr size_t kMaxEntries = 1 << 16;

// Dropping '\r' here lets parse read files with Windows line endings, since it splits on '\n'
// alone. A view of nothing but blanks comes back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "a, b, c" -> up to 4 fields.
int splitFields(std::string_view value, std::string_view out[4]) {
    // Empty fields count: "4," gives two fields, the second empty, which parseInt then refuses. A
    // fifth field gives -1, which matches no count that is asked for.
    int n = 0;
    while (n < 4) {
        size_t comma = value.find(',');
        out[n++] = trim(value.substr(0, comma));
        if (comma == std::string_view::npos) return n;
        value.remove_prefix(comma + 1);
    }
    return -1;  // more than four fields
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // Both tests matter: ec reports overflow or missing digits, and ptr must reach the end so that
    // "12px" is refused rather than read as 12.
    return r.ec == std::errc() && r.ptr == e;
}

bool parseInts(std::string_view value, int count, int* out) {
    std::string_view f[4];
    // The number of fields must match exactly. On failure out may be partly written, so its values
    // count only after true.
    if (splitFields(value, f) != count) return false;
    for (int i = 0; i < count; ++i)
        if (!parseInt(f[i], out[i])) return false;
    return true;
}

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// Works in three steps: the point in original pixels, then as a fraction of the packed part, then
// turned the way that part lies on the page. For an original of 100x80 with a packed part of 60x40
// at offset (10, 5), the point (0.4, 0.5) gives px = 40 - 10 = 30 and nu = 0.5.
Vec2 AtlasRegion::mapToPage(float u, float v, float pageW, float pageH) const {
    float w = float(width > 0 ? width : 1), h = float(height > 0 ? height : 1);
    // Original fraction -> fraction of the packed part.
    float px = u * float(originalWidth) - float(offsetX);
    // offsetY counts from the bottom but v from the top, so the stripped strip above is needed: 80
    // - 5 - 40 = 35 in the example, hence pyTop = 40 - 35 = 5 and nv = 0.125.
    float pyTop = v * float(originalHeight) - float(originalHeight - offsetY - height);
    float nu = px / w, nv = pyTop / h;
    float a, b, areaW, areaH;
    switch (degrees) {
        // A quarter turn swaps the sides: the 60x40 part covers 40x60 on the page, and the example
        // point lands at x + 0.125 * 40 = x + 5 and y + 0.5 * 60 = y + 30.
        case 90:
            a = nv;
            b = 1 - nu;
            areaW = h;
            areaH = w;
            break;
        case 180:
            a = 1 - nu;
            b = 1 - nv;
            areaW = w;
            areaH = h;
            break;
        case 270:
            a = 1 - nv;
            b = nu;
            areaW = h;
            areaH = w;
            break;
        default:
            a = nu;
            b = nv;
            areaW = w;
            areaH = h;
            break;
    }
    // A page whose size is unknown (0) would divide by zero; with 1 the result is in pixels
    // instead.
    if (pageW <= 0) pageW = 1;
    if (pageH <= 0) pageH = 1;
    return {(float(x) + a * areaW) / pageW, (float(y) + b * areaH) / pageH};
}

// A linear search in file order, so the first of several regions with the same name is returned.
// The pointer refers into this atlas and must not outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& r : _regions)
        if (r.name == name) return &r;
    return nullptr;
}

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& nameForLog) {
    auto atlas = std::make_unique<Atlas>();
    atlas->_file = nameForLog;
    std::string_view rest(text);
    int lineNo = 0;
    bool expectPage = true;  // at the start and after a blank line
    AtlasRegion* region = nullptr;
    bool regionHasOrig = false;
    auto fail = [&](const char* why) -> std::unique_ptr<Atlas> {
        log("atlas %s: line %d: %s", nameForLog.c_str(), lineNo, why);
        return nullptr;
    };
    // Region fields not given default from the others once the region ends.
    auto finishRegion = [&]() -> bool {
        if (!region) return true;
        // Without orig or offsets nothing was stripped, so the original is as large as the packed
        // part. This has to wait for the end of the region because the size may come on a later
        // line.
        if (!regionHasOrig) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        bool ok = region->width >= 0 && region->height >= 0 && region->originalWidth >= 0 &&
                  region->originalHeight >= 0;
        region = nullptr;
        regionHasOrig = false;
        return ok;
    };

    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view raw = rest.substr(0, nl);
        // The last line may lack a newline; the whole rest is then consumed, which ends the loop.
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty()) {
            if (!finishRegion()) return fail("bad region size");
            expectPage = true;
            continue;
        }
        if (line.find('\0') != std::string_view::npos) return fail("not a text file");
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // A name: a page after a blank line, else a region of the current page.
            if (!finishRegion()) return fail("bad region size");
            if (atlas->_pages.size() + atlas->_regions.size() >= kMaxEntries)
                return fail("too many entries");
            if (expectPage) {
                atlas->_pages.push_back(AtlasPage{std::string(line)});
                expectPage = false;
            } else {
                AtlasRegion r;
                r.name = std::string(line);
                r.page = int(atlas->_pages.size()) - 1;
                atlas->_regions.push_back(std::move(r));
                // Another push_back may move the regions and leave this pointer dangling.
                // finishRegion nulls it before a further entry is added.
                region = &atlas->_regions.back();
            }
            continue;
        }
        if (atlas->_pages.empty()) return fail("entry before the first page name");
        // A key line straight after a blank line still belongs to the last page, and the name
        // after it is then read as a region.
        expectPage = false;
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        int v[4];
        if (!region) {
            AtlasPage& page = atlas->_pages.back();
            if (key == "size") {
                if (!parseInts(value, 2, v) || !inRange(v[0], 1, kMaxPixels) ||
                    !inRange(v[1], 1, kMaxPixels))
                    return fail("bad page size");
                page.width = v[0];
                page.height = v[1];
            } else if (key == "pma") {
                page.premultipliedAlpha = value == "true";
            }
            // format, filter, repeat, scale: nothing to keep.
            continue;
        }
        if (key == "rotate") {
            // The older spelling knows only true and false, and true means a quarter turn.
            if (value == "true")
                region->degrees = 90;
            else if (value == "false")
                region->degrees = 0;
            else if (parseInt(value, v[0]) &&
                     (v[0] == 0 || v[0] == 90 || v[0] == 180 || v[0] == 270))
                region->degrees = v[0];
            else
                return fail("bad rotate");
        } else if (key == "xy") {
            if (!parseInts(value, 2, v) || !inRange(v[0], 0, kMaxPixels) ||
                !inRange(v[1], 0, kMaxPixels))
                return fail("bad xy");
            region->x = v[0];
            region->y = v[1];
        } else if (key == "size") {
            if (!parseInts(value, 2, v) || !inRange(v[0], 0, kMaxPixels) ||
                !inRange(v[1], 0, kMaxPixels))
                return fail("bad size");
            region->width = v[0];
            region->height = v[1];
        } else if (key == "bounds") {
            if (!parseInts(value, 4, v) || !inRange(v[0], 0, kMaxPixels) ||
                !inRange(v[1], 0, kMaxPixels) || !inRange(v[2], 0, kMaxPixels) ||
                !inRange(v[3], 0, kMaxPixels))
                return fail("bad bounds");
            region->x = v[0];
            region->y = v[1];
            region->width = v[2];
            region->height = v[3];
        } else if (key == "orig") {
            if (!parseInts(value, 2, v) || !inRange(v[0], 0, kMaxPixels) ||
                !inRange(v[1], 0, kMaxPixels))
                return fail("bad orig");
            region->originalWidth = v[0];
            region->originalHeight = v[1];
            // Keeps finishRegion from overwriting the original size just read.
            regionHasOrig = true;
        } else if (key == "offset") {
            if (!parseInts(value, 2, v) || !inRange(v[0], -kMaxPixels, kMaxPixels) ||
                !inRange(v[1], -kMaxPixels, kMaxPixels))
                return fail("bad offset");
            region->offsetX = v[0];
            region->offsetY = v[1];
        } else if (key == "offsets") {
            if (!parseInts(value, 4, v) || !inRange(v[0], -kMaxPixels, kMaxPixels) ||
                !inRange(v[1], -kMaxPixels, kMaxPixels) || !inRange(v[2], 0, kMaxPixels) ||
                !inRange(v[3], 0, kMaxPixels))
                return fail("bad offsets");
            region->offsetX = v[0];
            region->offsetY = v[1];
            region->originalWidth = v[2];
            region->originalHeight = v[3];
            regionHasOrig = true;
        } else if (key == "index") {
            if (!parseInt(value, v[0])) return fail("bad index");
            region->index = v[0];
        }
        // split, pad and unknown keys are ignored.
    }
    // The last region has no following line to end it, so its defaults are filled in here.
    if (!finishRegion()) return fail("bad region size");
    if (atlas->_pages.empty()) return fail("no page");
    return atlas;
}

std::unique_ptr<Atlas> Atlas::load(const std::string& file) {
    // This check comes before the read, so a refused name never reaches the file system through
    // readResourceText.
    if (!FileUtils::shared().isSafeAssetName(file)) {
        log("atlas %s: refused: the name leaves the resource folder", file.c_str());
        return nullptr;
    }
    auto text = FileUtils::shared().readResourceText(file);
    if (!text) {
        log("atlas %s: cannot read the file", file.c_str());
        return nullptr;
    }
    auto atlas = parse(*text, file);
    if (!atlas) return nullptr;
    // Page images live next to the atlas.
    size_t slash = file.rfind('/');
    // For "ui/hero.atlas" a page "hero.png" becomes "ui/hero.png". An atlas name without a slash
    // leaves the page names as they are.
    if (slash != std::string::npos)
        for (auto& p : atlas->_pages) p.name = file.substr(0, slash + 1) + p.name;
    return atlas;
}

}  // namespace ww::skel
