#pragma once
// Writes pictures as PNG files away from the frame: the game's thread hands
// over the pixels it read back and goes on drawing, while a worker thread
// encodes and writes them (savePng: a temp file, synced, checked and renamed
// over the old one). Pictures are written one at a time, in the order they
// were handed over. Where no thread can be started (the browser build) a
// picture is written at once, on the thread that hands it over.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"

struct SDL_Surface;

namespace ww {

// One picture on its way to its file.
class PictureSave {
public:
    PictureSave(SDL_Surface* pixels, std::string path, bool withAlpha);
    ~PictureSave();
    PictureSave(const PictureSave&) = delete;
    PictureSave& operator=(const PictureSave&) = delete;

    const std::string& path() const { return _path; }
    bool done() const;
    // Waits until the write has ended; true when the picture is whole at
    // its path. What the write logged is logged here, on the calling
    // thread, by the first call; a saved picture is then kept for good
    // (the browser copies its folder to its store).
    bool finish();

private:
    friend class PictureWriter;
    void run();

    SDL_Surface* _pixels;  // freed once written
    const std::string _path;
    const bool _withAlpha;
    mutable std::mutex _mutex;
    std::condition_variable _ended;
    bool _done = false;
    bool _saved = false;
    bool _finished = false;  // finish() has reported it
    std::vector<LogHold::Line> _lines;
};

class PictureWriter {
public:
    static PictureWriter& shared();
    ~PictureWriter();

    // Takes the surface (RGBA32, freed once written) and writes it as a PNG
    // at `path`, without alpha unless asked; see savePng.
    std::shared_ptr<PictureSave> write(SDL_Surface* pixels, const std::string& path,
                                       bool withAlpha);
    // Waits until every picture handed over so far is written.
    void waitForAll();
    // Worker threads (0: pictures are written on the thread that hands them over).
    size_t workers() const;
    // Tests: write on the calling thread from now on, as the browser build
    // does, or go back to the worker.
    void stopWorker();
    void startWorker();

private:
    PictureWriter();
    void work();

    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::shared_ptr<PictureSave>> _queue;
    std::thread _thread;
    bool _threadsAllowed = true;
    bool _busy = false;
    bool _stopping = false;
};

}  // namespace ww
