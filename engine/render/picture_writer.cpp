/*
 * Saves pictures on one background thread, started by the first write() and fed through a queue.
 * Each picture is a job shared by the caller and the queue: run() writes the file and publishes
 * the result under the job's mutex, and finish() waits for that, then replays the held log lines
 * on its own thread. The writer's mutex guards the queue and the flags but is let go while the
 * worker writes a file, so new pictures can be queued meanwhile.
 */
#include "engine/render/picture_writer.h"

#include <SDL2/SDL.h>

#include <system_error>

#include "engine/render/image_io.h"
#include "engine/storage/file_utils.h"

namespace ww {

PictureSave::PictureSave(SDL_Surface* pixels, std::string path, bool withAlpha)
    : _pixels(pixels), _path(std::move(path)), _withAlpha(withAlpha) {}

PictureSave::~PictureSave() {
    // Pixels are left here only when run() never took place.
    if (_pixels) SDL_FreeSurface(_pixels);
}

void PictureSave::run() {
    std::vector<LogHold::Line> lines;
    bool saved = false;
    {
        // Held for finish(): the game's thread writes them, in its order.
        LogHold hold;
        saved = savePng(_pixels, _path, _withAlpha);
        lines = hold.take();
    }
    // Freed before the job is marked done, so the pixel memory is already gone when finish()
    // returns.
    SDL_FreeSurface(_pixels);
    _pixels = nullptr;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _saved = saved;
        _lines = std::move(lines);
        _done = true;
    }
    _ended.notify_all();
}

bool PictureSave::done() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _done;
}

bool PictureSave::finish() {
    std::vector<LogHold::Line> lines;
    bool report = false;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _ended.wait(lock, [this] { return _done; });
        // Decided under the lock, so of several callers just one replays the lines.
        report = !_finished;
        _finished = true;
        if (report) lines.swap(_lines);
    }
    if (report) {
        LogHold::replay(lines);
        if (_saved) FileUtils::persistWritableFolder();
    }
    return _saved;
}

PictureWriter& PictureWriter::shared() {
    static PictureWriter writer;
    return writer;
}

PictureWriter::PictureWriter() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    _threadsAllowed = false;
#endif
}

PictureWriter::~PictureWriter() {
    stopWorker();  // what was handed over is written first
}

std::shared_ptr<PictureSave> PictureWriter::write(SDL_Surface* pixels, const std::string& path,
                                                  bool withAlpha) {
    auto job = std::make_shared<PictureSave>(pixels, path, withAlpha);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The worker starts with the first picture: a game that never saves
        // one has no thread for it.
        if (!_thread.joinable() && _threadsAllowed) {
            try {
                // The new thread blocks on _mutex, held here, and so first looks at the queue
                // after the picture is in it.
                _thread = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                _threadsAllowed = false;  // no threads here: written on this one
            }
        }
        if (_thread.joinable()) {
            _queue.push_back(job);
            _wake.notify_one();
            return job;
        }
    }
    // Runs outside the lock; the job comes back already done, so finish() will not wait.
    job->run();
    return job;
}

void PictureWriter::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // The queue is tested rather than _stopping, so a stop still writes what is waiting.
        if (_queue.empty()) return;  // stopping, and everything is written
        std::shared_ptr<PictureSave> job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        job->run();
        job.reset();
        lock.lock();
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

void PictureWriter::waitForAll() {
    std::unique_lock<std::mutex> lock(_mutex);
    // A picture being written has already left the queue, so _busy has to be tested as well.
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

size_t PictureWriter::workers() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _thread.joinable() ? 1 : 0;
}

void PictureWriter::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _threadsAllowed = false;
    }
    _wake.notify_all();
    // Joined without the lock, because the worker needs it to empty the queue.
    if (_thread.joinable()) _thread.join();
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = false;
}

void PictureWriter::startWorker() {
    std::lock_guard<std::mutex> lock(_mutex);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    _threadsAllowed = true;  // the thread starts with the next picture
#endif
}

}  // namespace ww
