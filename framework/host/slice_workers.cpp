/*
 * Hands out the slice indexes of one run under a single mutex. Run publishes the task and count,
 * then it, the kept workers woken through wake_, or per-run threads each pull the next index in
 * RunAvailable until none is left. done_ counts returned calls, and finished_ wakes Run when done_
 * reaches count_. The destructor sets stop_ and joins the kept threads.
 */
#include "slice_workers.h"

#include <system_error>

SliceWorkers::SliceWorkers(int32_t extraThreads, bool keepThreads)
    : extraThreads_(extraThreads), keepThreads_(keepThreads) {
    if (!keepThreads_) return;
    // A thread the system refuses is one fewer: the others and the caller
    // take its share.
    try {
        for (int32_t i = 0; i < extraThreads_; ++i) threads_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
    }
}

SliceWorkers::~SliceWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void SliceWorkers::RunAvailable(std::unique_lock<std::mutex>& lock) {
    while (task_ && next_ < count_) {
        // The index is taken under the lock, so each index goes to one thread only; the lock is
        // dropped just around the call, so other threads take indexes meanwhile.
        const int32_t index = next_++;
        const std::function<void(int32_t)>& task = *task_;
        lock.unlock();
        task(index);
        lock.lock();
        if (++done_ == count_) finished_.notify_all();
    }
}

void SliceWorkers::Run(int32_t count, const std::function<void(int32_t)>& task) {
    if (count <= 0) return;
    std::vector<std::thread> runThreads;
    std::unique_lock<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    done_ = 0;
    if (keepThreads_) {
        wake_.notify_all();
    } else {
        // At most count - 1 extra threads, since the caller takes slices too: count 3 with 8 extra
        // threads allowed starts 2.
        const int32_t extra = count - 1 < extraThreads_ ? count - 1 : extraThreads_;
        try {
            for (int32_t i = 0; i < extra; ++i)
                runThreads.emplace_back([this] {
                    std::unique_lock<std::mutex> own(mutex_);
                    RunAvailable(own);
                });
        } catch (const std::system_error&) {
        }
    }
    RunAvailable(lock);
    // The task must outlive every call of it, those on the workers included.
    finished_.wait(lock, [this] { return done_ == count_; });
    // Cleared while still locked, so a kept worker's wait predicate stays false until the next Run
    // sets a task.
    task_ = nullptr;
    lock.unlock();
    for (std::thread& t : runThreads) t.join();
}

void SliceWorkers::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (task_ && next_ < count_); });
        if (stop_) return;
        RunAvailable(lock);
    }
}
