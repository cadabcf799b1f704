// The threads of one plug-in instance that render a frame's row slices. A
// frame's slices go to whichever thread is free, the calling thread
// included, so there are never more threads than cores whatever the slice
// count. The threads either wait between frames or live for one frame only:
// a Windows module cannot keep any, since joining them while the module
// unloads would wait for a thread exit that needs the loader lock the
// unloading thread holds.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SliceWorkers {
public:
    // Up to `extraThreads` threads beside the caller's; kept between runs
    // when `keepThreads`, otherwise started by each run and joined by it.
    SliceWorkers(int32_t extraThreads, bool keepThreads);
    ~SliceWorkers();
    SliceWorkers(const SliceWorkers&) = delete;
    SliceWorkers& operator=(const SliceWorkers&) = delete;

    // Runs task(0) .. task(count - 1), each once, on the calling thread and
    // the workers; returns when all have returned.
    void Run(int32_t count, const std::function<void(int32_t)>& task);

private:
    void WorkerLoop();
    // Takes and runs tasks of the current run until none is left.
    void RunAvailable(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int32_t)>* task_ = nullptr;
    int32_t count_ = 0, next_ = 0, done_ = 0;
    int32_t extraThreads_;
    bool keepThreads_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
