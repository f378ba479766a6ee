/*
 * Shares jobs between worker threads and whichever thread calls finish or runQueued. submit queues
 * a weak reference; workers take jobs through next, while runQueued pops them itself when the
 * thread list is empty. Both routes and finish end in runIfIdle, where _started lets one caller
 * through, so a job finished early is simply passed over when popped. The queue's mutex guards the
 * deque, thread list and _stopping, each job's mutex guards its two flags, and neither is held
 * while run executes.
 */
#include "engine/base/work_queue.h"

#include <chrono>
#include <system_error>

namespace ww {

bool WorkQueue::Job::started() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _started;
}

bool WorkQueue::Job::done() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _done;
}

bool WorkQueue::Job::runIfIdle() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_started) return false;
        _started = true;
    }
    run();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _done = true;
    }
    _finished.notify_all();
    return true;
}

void WorkQueue::Job::finish() {
    runIfIdle();  // nobody has started it: doing it here beats waiting for the queue
    std::unique_lock<std::mutex> lock(_mutex);
    _finished.wait(lock, [this] { return _done; });
}

bool WorkQueue::threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

WorkQueue::WorkQueue(size_t workers) {
    startWorkers(workers);
}

WorkQueue::~WorkQueue() {
    stopWorkers();
}

void WorkQueue::startWorkers(size_t count) {
    if (!threadsAvailable()) return;
    std::lock_guard<std::mutex> lock(_mutex);
    // Cleared before any thread starts, or new workers would leave next at once after an earlier
    // stopWorkers.
    _stopping = false;
    while (_threads.size() < count) {
        try {
            _threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no threads here: the game's thread does the work
        }
    }
}

void WorkQueue::stopWorkers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // Joining happens on this local list with the lock released: a worker needs _mutex to see
        // _stopping, so joining under it would deadlock.
        threads.swap(_threads);
    }
    _wake.notify_all();
    for (std::thread& t : threads) t.join();
}

size_t WorkQueue::workers() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _threads.size();
}

void WorkQueue::submit(const std::shared_ptr<Job>& job) {
    if (!job) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_one();
}

std::shared_ptr<WorkQueue::Job> WorkQueue::next() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Stopping comes before waiting jobs, which stay queued for runQueued or later workers.
        if (_stopping) return nullptr;
        std::shared_ptr<Job> job = _queue.front().lock();
        _queue.pop_front();
        if (job) return job;  // else nobody wants it any more
    }
}

void WorkQueue::work() {
    while (std::shared_ptr<Job> job = next()) job->runIfIdle();
}

void WorkQueue::runQueued(double budgetMs) {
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
        // Checked after each job, so one may overrun: with a 4 ms budget and 3 ms jobs, two run (3
        // < 4, 6 >= 4).
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            return;
    }
}

size_t WorkQueue::queued() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t live = 0;
    for (const auto& job : _queue) live += job.expired() ? 0 : 1;
    return live;
}

}  // namespace ww
