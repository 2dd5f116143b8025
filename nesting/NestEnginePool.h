#pragma once
// Inside the nesting library only: the pool of threads a run of the engine lays its layouts
// and computes its no-fit polygons on.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Quorvant::NestInternal {

// One pool of threads for the whole run. ForEach runs the body for every index on the pool
// and the calling thread and returns when all are done; called from inside a body it runs
// the indexes on the calling thread alone.
class EnginePool {
public:
    explicit EnginePool(int threads)
    {
        for (int t = 1; t < threads; ++t)
            m_threads.emplace_back([this] { Work(); });
    }
    ~EnginePool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

    void ForEach(size_t n, const std::function<void(size_t)>& body)
    {
        if (n == 0)
            return;
        if (t_inside || m_threads.empty() || n == 1) {
            for (size_t i = 0; i < n; ++i)
                body(i);
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_body = &body;
        m_count = n;
        m_next = 0;
        m_busy = 0;
        ++m_round;
        lock.unlock();
        m_wake.notify_all();
        Drain();
        lock.lock();
        m_done.wait(lock, [&] { return m_busy == 0 && m_next >= m_count; });
        m_body = nullptr;
    }

private:
    // Takes indexes of the current round until none is left.
    void Drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::function<void(size_t)>* body = m_body;
        while (body && m_next < m_count) {
            const size_t i = m_next++;
            ++m_busy;
            lock.unlock();
            t_inside = true;
            (*body)(i);
            t_inside = false;
            lock.lock();
            --m_busy;
        }
        if (m_busy == 0)
            m_done.notify_all();
    }
    void Work()
    {
        unsigned long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit || (m_round != seen && m_body); });
                if (m_quit)
                    return;
                seen = m_round;
            }
            Drain();
        }
    }

    static thread_local bool t_inside;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(size_t)>* m_body = nullptr;
    size_t m_count = 0, m_next = 0, m_busy = 0;
    unsigned long m_round = 0;
    bool m_quit = false;
};

} // namespace Quorvant::NestInternal
