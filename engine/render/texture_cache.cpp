#include "engine/render/texture_cache.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {
// A picture the game saved itself (a photo, say): the writable
// folder's path followed by a plain file name, nothing else.
bool isSavedPicture(const std::string& name) {
    const std::string& dir = FileUtils::shared().writablePath();
    return !dir.empty() && name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0 &&
           isPlainFileName(name.substr(dir.size()));
}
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
    for (auto& [name, texture] : _textures) texture->release();
    _textures.clear();
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = getTextureForKey(name)) return t;
    Texture* t = nullptr;
    // readResource refuses names that leave the resource folder (and says so).
    const bool saved = isSavedPicture(name);
    auto bytes = saved ? FileUtils::readFile(name) : FileUtils::shared().readResource(name);
    if (bytes) {
        t = Texture::createFromEncoded(bytes->data(), bytes->size(), name);
    } else {
        if (saved || FileUtils::shared().isSafeAssetName(name))   // refusals are logged already
            logTag("texture", "image %s not found", name.c_str());
        t = Texture::createEmpty(name);
    }
    if (!t) return nullptr;
    t->retain();
    _textures[name] = t;
    return t;
}

Texture* TextureCache::addImageFromMemory(const std::string& key, const uint8_t* data,
                                          size_t size) {
    if (Texture* t = getTextureForKey(key)) return t;
    Texture* t = Texture::createFromEncoded(data, size, key);
    if (!t) return nullptr;
    t->retain();
    _textures[key] = t;
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            Texture* t = it->second;
            _textures.erase(it);
            t->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return;
    Texture* t = it->second;
    _textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    auto all = std::move(_textures);
    _textures.clear();
    for (auto& [key, t] : all) t->release();
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture*> unused;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture* t : unused) t->release();
}

}  // namespace ww
