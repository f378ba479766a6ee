#pragma once
// Decodes pictures away from the frame: a scene asks for its pictures while
// it is built (during a fade, usually) and they decode on worker threads
// while the old screen is still showing. Where no thread can be started
// (the browser build), the queued pictures decode a few per frame on the
// game's thread instead, from Director::mainLoop, within a time budget.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace ww {

class PictureDecoder {
public:
    // One picture being decoded. The texture that asked holds it; a job
    // whose texture went away before a worker reached it is skipped.
    class Job {
    public:
        explicit Job(std::shared_ptr<const std::vector<uint8_t>> bytes)
            : _bytes(std::move(bytes)) {}
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        bool done() const;
        // Every pixel of the decoded picture is the same (known once done).
        bool oneColour() const;
        // Waits for the decode (decoding it here when nobody has started
        // it yet) and hands over the surface; null with the reason in `why`
        // when the picture does not decode.
        SDL_Surface* take(std::string& why);

    private:
        friend class PictureDecoder;
        // Decodes now unless someone else has started: true when this call did it.
        bool runIfIdle();

        std::shared_ptr<const std::vector<uint8_t>> _bytes;
        mutable std::mutex _mutex;
        std::condition_variable _finished;
        bool _started = false;
        bool _done = false;
        bool _oneColour = false;
        SDL_Surface* _surface = nullptr;
        std::string _why;
    };

    static PictureDecoder& shared();
    // Every pixel of an RGBA32 surface is the same.
    static bool isOneColour(const SDL_Surface* surface);
    ~PictureDecoder();

    std::shared_ptr<Job> submit(std::shared_ptr<const std::vector<uint8_t>> bytes);
    // Without workers: decodes queued pictures here until `budgetMs` has
    // passed (at least one). With workers it does nothing.
    void runQueued(double budgetMs);
    // Pictures still waiting for a decoder (not counting those dropped).
    size_t queued() const;
    // Worker threads (0: everything decodes on the game's thread).
    size_t workers() const { return _threads.size(); }
    // Stops the workers and decodes on the calling thread from then on
    // (tests; the browser build starts without them).
    void stopWorkers();
    void startWorkers(size_t count);

private:
    PictureDecoder();
    void work();
    std::shared_ptr<Job> next();  // null when stopping

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<Job>> _queue;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

}  // namespace ww
