#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

struct MHD_Connection;

// Resumes suspended connections when their time comes: a reply scripted
// with a delay suspends its connection, so the delay holds no server thread.
class ResumeQueue {
public:
    using Clock = std::chrono::steady_clock;

    ResumeQueue();
    ~ResumeQueue();

    void add(MHD_Connection *connection, Clock::time_point when);
    // Resumes every waiting connection now; later adds resume at once too.
    void resumeAll();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<Clock::time_point, MHD_Connection *> m_waiting;
    bool m_quit { false };
    bool m_flushing { false };
    std::thread m_thread;
};
