#pragma once
// Textures keyed by file name, loaded once through FileUtils.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace ww {

class TextureCache {
public:
    static TextureCache& shared();
    ~TextureCache();

    // An asset name, or a picture the game saved: the writable path followed
    // by a plain file name (the dress-up photo). Never null: a missing,
    // refused or undecodable file gives an empty texture (cached, so the log
    // line is written once).
    Texture* addImage(const std::string& name);
    Texture* addImageFromMemory(const std::string& key, const uint8_t* data, size_t size);
    Texture* getTextureForKey(const std::string& name) const;   // null when not cached
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Forgets every texture; those still shown by a node stay alive with it.
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    size_t count() const { return _textures.size(); }

private:
    std::unordered_map<std::string, Texture*> _textures;   // retained
};

}  // namespace ww
