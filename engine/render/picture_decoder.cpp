#include "engine/render/picture_decoder.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/image_io.h"

namespace ww {

PictureDecoder::Job::~Job() {
    if (_surface) SDL_FreeSurface(_surface);
}

bool PictureDecoder::Job::oneColour() const {
    return done() && _oneColour;
}

bool PictureDecoder::isOneColour(const SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return false;
    const auto* row = static_cast<const uint8_t*>(s->pixels);
    uint32_t first;
    std::memcpy(&first, row, 4);
    for (int y = 0; y < s->h; ++y, row += s->pitch)
        for (int x = 0; x < s->w; ++x)
            if (std::memcmp(row + 4 * x, &first, 4) != 0) return false;
    return true;
}

void PictureDecoder::Job::run() {
    _surface = decodePng(_bytes->data(), _bytes->size(), _why);
    _oneColour = isOneColour(_surface);
}

SDL_Surface* PictureDecoder::Job::take(std::string& why) {
    finish();
    SDL_Surface* surface = _surface;
    _surface = nullptr;
    why = _why;
    return surface;
}

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::PictureDecoder() {
#ifdef __GLIBC__
    // Pixels decoded on a worker are freed on the game's thread once
    // uploaded. With the C library's moving threshold, large blocks soon come
    // from the workers' own heaps, which keep freed memory instead of
    // handing it back: a fixed threshold keeps every picture-sized block
    // mapped on its own, so freeing it gives the memory back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Two are enough to decode a screen's pictures during its fade, and
    // leave the other cores to the game and the graphics driver.
    const unsigned cores = std::thread::hardware_concurrency();
    startWorkers(cores >= 3 ? 2 : cores >= 2 ? 1 : 0);
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(
    std::shared_ptr<const std::vector<uint8_t>> bytes) {
    auto job = std::make_shared<Job>(std::move(bytes));
    _queue.submit(job);
    return job;
}

}  // namespace ww
