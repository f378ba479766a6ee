#include "engine/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/render/renderer.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {
size_t pixelBytes(const Texture* t) {
    return size_t(t->pixelWidth()) * size_t(t->pixelHeight()) * 4;
}
bool unused(const Texture* t) {
    return t->getReferenceCount() == 1;
}  // only the cache holds it
}  // namespace

TextureCache& TextureCache::shared() {
    // Made after the set of live textures, so it goes first at exit and its
    // textures can still sign off there.
    Texture::touchLiveTextures();
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    // The cache is the owner of what it holds: at exit nothing else shows a
    // picture any more, so every texture goes (a leak check sees none left).
    for (auto& [name, entry] : _textures) entry.texture->release();
    _textures.clear();
}

Texture* TextureCache::find(const std::string& name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return nullptr;
    it->second.lastUsed = ++_clock;
    it->second.texture->decodeAgainLater();  // its pixels went while no screen showed it
    return it->second.texture;
}

// The name must not be cached yet: overwriting an entry would lose a pointer that is still owed a
// release. Both callers come here only after find() missed.
Texture* TextureCache::insert(const std::string& name, Texture* t) {
    t->retain();
    _textures[name] = Entry{t, ++_clock};
    return t;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = find(name)) return t;
    ++_loads;
    Texture* t = nullptr;
    // readResource refuses names that leave the resource folder (and says so).
    // A picture the game saved itself (a photo, say) is read back from the
    // writable folder, never through a link.
    const bool saved = FileUtils::shared().writableFileName(name).has_value();
    auto bytes = saved ? FileUtils::readFile(name, {kMaxReadBytes, false})
                       : FileUtils::shared().readResource(name);
    if (bytes) {
        t = Texture::createDecodingLater(std::move(*bytes), name);
    } else {
        if (saved || FileUtils::shared().isSafeAssetName(name))  // refusals are logged already
            logTag("texture", "image %s not found", name.c_str());
        t = Texture::createEmpty(name);
    }
    if (!t) return nullptr;
    return insert(name, t);
}

// Copies the data, so the caller's buffer may go after the call. A key already cached returns its
// texture without looking at the new data.
Texture* TextureCache::addImageFromMemory(const std::string& key, const uint8_t* data,
                                          size_t size) {
    if (Texture* t = find(key)) return t;
    ++_loads;
    Texture* t = data ? Texture::createDecodingLater(std::vector<uint8_t>(data, data + size), key)
                      : Texture::createEmpty(key);
    if (!t) return nullptr;
    return insert(key, t);
}

size_t TextureCache::decodingCount() const {
    size_t n = 0;
    for (const auto& [name, entry] : _textures) n += entry.texture->pixelsReady() ? 0 : 1;
    return n;
}

size_t TextureCache::uploadReady(double budgetMs) {
    if (!Renderer::current()) return 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    size_t uploaded = 0;
    for (auto& [name, entry] : _textures) {
        Texture* t = entry.texture;
        if (unused(t) || t->isEmpty() || t->isOnGpu()) continue;
        if (!t->keepsPixels()) t->decodeAgainLater();  // on the workers, not here
        if (!t->pixelsReady()) continue;
        if (t->sdlTexture()) ++uploaded;
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            break;
    }
    return uploaded;
}

// Unlike find(), this leaves the stamp alone, so a lookup here does not make a picture count as
// recently used.
Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.texture == texture) {
            Texture* t = it->second.texture;
            _textures.erase(it);
            t->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return;
    Texture* t = it->second.texture;
    _textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    // The entries move to a local map first, so the cache is already empty while the textures are
    // released.
    auto all = std::move(_textures);
    _textures.clear();
    for (auto& [key, entry] : all) entry.texture->release();
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture*> drop;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (unused(it->second.texture)) {
            drop.push_back(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture* t : drop) t->release();
}

size_t TextureCache::unusedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : _textures)
        if (unused(entry.texture) && entry.texture->keepsPixels())
            bytes += pixelBytes(entry.texture);
    return bytes;
}

size_t TextureCache::unusedFileBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : _textures)
        if (unused(entry.texture) && !entry.texture->keepsPixels())
            bytes += entry.texture->fileBytes();
    return bytes;
}

void TextureCache::trimToBudget() {
    std::vector<std::pair<uint64_t, std::string>> idle;  // (last used, name)
    size_t pixels = 0, files = 0;
    for (const auto& [name, entry] : _textures) {
        if (!unused(entry.texture)) continue;
        idle.emplace_back(entry.lastUsed, name);
        if (entry.texture->keepsPixels())
            pixels += pixelBytes(entry.texture);
        else
            files += entry.texture->fileBytes();
    }
    if (pixels <= _unusedBudget && files <= _unusedFileBudget) return;
    std::sort(idle.begin(), idle.end());
    // Past the pixel budget the oldest let their pixels go and keep their
    // files' bytes; past the budget for those, the oldest are forgotten.
    for (const auto& [stamp, name] : idle) {
        if (pixels <= _unusedBudget) break;
        Texture* t = _textures.find(name)->second.texture;
        if (!t->keepsPixels()) continue;
        pixels -= pixelBytes(t);
        if (t->letPixelsGo()) {
            files += t->fileBytes();
        } else {
            _textures.erase(name);
            t->release();
        }
    }
    for (const auto& [stamp, name] : idle) {
        if (files <= _unusedFileBudget) break;
        auto it = _textures.find(name);
        if (it == _textures.end() || it->second.texture->keepsPixels()) continue;
        Texture* t = it->second.texture;
        files -= t->fileBytes();
        _textures.erase(it);
        t->release();
    }
}

}  // namespace ww
