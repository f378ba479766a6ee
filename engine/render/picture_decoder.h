#pragma once
// Decodes pictures away from the frame: a scene asks for its pictures while
// it is built (during a fade, usually) and they decode on worker threads
// while the old screen is still showing. Where no thread can be started
// (the browser build), the queued pictures decode a few per frame on the
// game's thread instead, from Director::mainLoop, within a time budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/work_queue.h"

struct SDL_Surface;

namespace ww {

class PictureDecoder {
public:
    // One picture being decoded. The texture that asked holds it; a job
    // whose texture went away before a worker reached it is skipped.
    class Job : public WorkQueue::Job {
    public:
        explicit Job(std::shared_ptr<const std::vector<uint8_t>> bytes)
            : _bytes(std::move(bytes)) {}
        ~Job() override;

        // Every pixel of the decoded picture is the same (known once done).
        bool oneColour() const;
        // Waits for the decode (decoding it here when nobody has started
        // it yet) and hands over the surface; null with the reason in `why`
        // when the picture does not decode.
        SDL_Surface* take(std::string& why);

    protected:
        void run() override;

    private:
        std::shared_ptr<const std::vector<uint8_t>> _bytes;
        bool _oneColour = false;
        SDL_Surface* _surface = nullptr;
        std::string _why;
    };

    static PictureDecoder& shared();
    // Every pixel of an RGBA32 surface is the same.
    static bool isOneColour(const SDL_Surface* surface);

    std::shared_ptr<Job> submit(std::shared_ptr<const std::vector<uint8_t>> bytes);
    // Without workers: decodes queued pictures here until `budgetMs` has
    // passed (at least one). With workers it does nothing.
    void runQueued(double budgetMs) { _queue.runQueued(budgetMs); }
    // Pictures still waiting for a decoder (not counting those dropped).
    size_t queued() const { return _queue.queued(); }
    // Worker threads (0: everything decodes on the game's thread).
    size_t workers() const { return _queue.workers(); }
    // Stops the workers and decodes on the calling thread from then on
    // (tests; the browser build starts without them).
    void stopWorkers() { _queue.stopWorkers(); }
    void startWorkers(size_t count) { _queue.startWorkers(count); }

private:
    PictureDecoder();
    WorkQueue _queue;
};

}  // namespace ww
