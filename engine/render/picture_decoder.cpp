#include "engine/render/picture_decoder.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/image_io.h"

namespace ww {

PictureDecoder::Job::~Job() {
    if (_surface) SDL_FreeSurface(_surface);
}

bool PictureDecoder::Job::done() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _done;
}

bool PictureDecoder::Job::oneColour() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _oneColour;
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

bool PictureDecoder::Job::runIfIdle() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_started) return false;
        _started = true;
    }
    std::string why;
    SDL_Surface* surface = decodePng(_bytes->data(), _bytes->size(), why);
    const bool oneColour = isOneColour(surface);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _surface = surface;
        _oneColour = oneColour;
        _why = std::move(why);
        _done = true;
    }
    _finished.notify_all();
    return true;
}

SDL_Surface* PictureDecoder::Job::take(std::string& why) {
    runIfIdle();  // nobody has started it: decoding here beats waiting for the queue
    std::unique_lock<std::mutex> lock(_mutex);
    _finished.wait(lock, [this] { return _done; });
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
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Two are enough to decode a screen's pictures during its fade, and
    // leave the other cores to the game and the graphics driver.
    const unsigned cores = std::thread::hardware_concurrency();
    startWorkers(cores >= 3 ? 2 : cores >= 2 ? 1 : 0);
#endif
}

PictureDecoder::~PictureDecoder() {
    stopWorkers();
}

void PictureDecoder::startWorkers(size_t count) {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = false;
    while (_threads.size() < count) {
        try {
            _threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no threads here: the game's thread decodes
        }
    }
}

void PictureDecoder::stopWorkers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        threads.swap(_threads);
    }
    _wake.notify_all();
    for (std::thread& t : threads) t.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(
    std::shared_ptr<const std::vector<uint8_t>> bytes) {
    auto job = std::make_shared<Job>(std::move(bytes));
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_one();
    return job;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::next() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) return nullptr;
        std::shared_ptr<Job> job = _queue.front().lock();
        _queue.pop_front();
        if (job) return job;  // else its texture went away: nothing to do
    }
}

void PictureDecoder::work() {
    while (std::shared_ptr<Job> job = next()) job->runIfIdle();
}

void PictureDecoder::runQueued(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (!_threads.empty()) return;
            while (!job && !_queue.empty()) {
                job = _queue.front().lock();
                _queue.pop_front();
            }
        }
        if (!job) return;
        job->runIfIdle();
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            return;
    }
}

size_t PictureDecoder::queued() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t live = 0;
    for (const auto& job : _queue) live += job.expired() ? 0 : 1;
    return live;
}

}  // namespace ww
