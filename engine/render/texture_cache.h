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
    // by a plain file name (a saved photo, say). Never null: a missing,
    // refused or undecodable file gives an empty texture (cached, so the log
    // line is written once).
    Texture* addImage(const std::string& name);
    Texture* addImageFromMemory(const std::string& key, const uint8_t* data, size_t size);
    Texture* getTextureForKey(const std::string& name) const;  // null when not cached
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Forgets every texture; those still shown by a node stay alive with it.
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    // Keeps the pixels of the pictures no scene shows any more as long as
    // they fit in the budget; past it, the ones used longest ago let their
    // pixels go and keep only their files' bytes (a twentieth of the size,
    // about), so a screen visited again reads no file and decodes them again
    // on the workers while its fade plays. Past the budget for files' bytes,
    // the oldest are forgotten. Pictures on screen are never touched.
    void trimToBudget();
    void setUnusedBudget(size_t bytes) { _unusedBudget = bytes; }
    size_t unusedBudget() const { return _unusedBudget; }
    void setUnusedFileBudget(size_t bytes) { _unusedFileBudget = bytes; }
    // Pixel bytes of the cached pictures that nothing but the cache holds.
    size_t unusedBytes() const;
    // File bytes of the cached pictures no scene shows whose pixels went.
    size_t unusedFileBytes() const;
    size_t count() const { return _textures.size(); }
    // Puts on the current renderer's GPU the pictures in use that have
    // their pixels but are not drawn yet, until `budgetMs` has passed (at
    // least one), so a screen that shows many new pictures at once (the
    // bath's reveal) finds them uploaded over the frames before. Returns
    // how many went up.
    size_t uploadReady(double budgetMs);
    // Cached pictures whose pixels are still being decoded.
    size_t decodingCount() const;
    // Pictures read from their files (or handed over in memory) so far: a
    // screen visited again that finds its pictures cached adds none.
    size_t loadCount() const { return _loads; }

    // No pixels for pictures no screen shows: decoding them again on the
    // workers during a fade costs the frames nothing, and every megabyte kept
    // stays in memory for the rest of the game. Every picture of the game
    // together is 3.4 MiB of files, so their bytes all stay within 8 MiB.
    static constexpr size_t kDefaultUnusedBudget = 0;
    static constexpr size_t kDefaultUnusedFileBudget = size_t(8) << 20;

private:
    struct Entry {
        Texture* texture = nullptr;  // retained
        uint64_t lastUsed = 0;       // _clock when last asked for
    };
    Texture* find(const std::string& name);
    Texture* insert(const std::string& name, Texture* t);

    std::unordered_map<std::string, Entry> _textures;
    uint64_t _clock = 0;
    size_t _loads = 0;
    size_t _unusedBudget = kDefaultUnusedBudget;
    size_t _unusedFileBudget = kDefaultUnusedFileBudget;
};

}  // namespace ww
