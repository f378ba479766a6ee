#pragma once
// Work taken away from the frame: jobs queue for worker threads, or, where
// no thread can be started (the browser build), for the game's thread to
// run a few a frame within a time budget. Whoever needs a job's result
// first runs it there and then if nobody has started it, or waits for it.
// The queue holds its jobs weakly: a job that nobody holds any more by the
// time its turn comes is skipped.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ww {

class WorkQueue {
public:
    class Job {
    public:
        Job() = default;
        virtual ~Job() = default;
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        bool started() const;
        bool done() const;
        // Runs the job here unless it has started elsewhere, then waits for
        // it to be done. What run() left is safe to read afterwards.
        void finish();

    protected:
        // The work, on whichever thread gets to it first; exactly once.
        virtual void run() = 0;

    private:
        friend class WorkQueue;
        // Runs it now unless someone else has started: true when this call did.
        bool runIfIdle();

        mutable std::mutex _mutex;
        std::condition_variable _finished;
        bool _started = false;
        bool _done = false;
    };

    explicit WorkQueue(size_t workers = 0);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void submit(const std::shared_ptr<Job>& job);
    // Without workers: runs queued jobs here until `budgetMs` has passed (at
    // least one). With workers it does nothing.
    void runQueued(double budgetMs);
    // Jobs still waiting for their turn (not counting those dropped).
    size_t queued() const;
    // Worker threads (0: every job runs on the game's thread).
    size_t workers() const;
    // Stops the workers (a job under way is finished first); jobs from then
    // on run on the game's thread until workers are started again.
    void stopWorkers();
    // Up to `count` workers; fewer where threads cannot be had.
    void startWorkers(size_t count);

    // Whether this build can start threads at all (not the browser's).
    static bool threadsAvailable();

private:
    void work();
    std::shared_ptr<Job> next();  // null when stopping

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<Job>> _queue;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

}  // namespace ww
