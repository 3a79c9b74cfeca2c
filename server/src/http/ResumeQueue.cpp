/*
 * Holds suspended connections in a map sorted by time, while one thread sleeps until the earliest
 * is due and resumes it. add() and resumeAll() change the map under the same mutex and wake the
 * thread.
 */
#include "http/ResumeQueue.h"

#include <microhttpd.h>


ResumeQueue::ResumeQueue()
    : m_thread([this] { run(); })
{
}

ResumeQueue::~ResumeQueue()
{
    // Flushed before m_quit is set, because run() leaves without resuming what is still listed.
    resumeAll();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ResumeQueue::add(MHD_Connection *connection, Clock::time_point when)
{
    {
        std::lock_guard lock(m_mutex);
        // After a flush the clock's epoch serves as the time, which has long passed, so run()
        // resumes the connection at once.
        m_waiting.emplace(m_flushing ? Clock::time_point() : when, connection);
    }
    m_changed.notify_all();
}

void ResumeQueue::resumeAll()
{
    {
        std::lock_guard lock(m_mutex);
        m_flushing = true;
        for (const auto &[when, connection] : m_waiting)
            MHD_resume_connection(connection);
        m_waiting.clear();
    }
    m_changed.notify_all();
}

void ResumeQueue::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_waiting.empty()) {
            m_changed.wait(lock);
            continue;
        }
        // A copy, since the wait below releases the mutex and resumeAll() may erase the map node
        // meanwhile.
        const Clock::time_point next = m_waiting.begin()->first;
        if (Clock::now() < next) {
            m_changed.wait_until(lock, next);
            continue;
        }
        // Resumed under the lock, so that resumeAll() returning means no
        // connection taken off the list is still waiting to be resumed.
        while (!m_waiting.empty() && m_waiting.begin()->first <= Clock::now()) {
            MHD_resume_connection(m_waiting.begin()->second);
            m_waiting.erase(m_waiting.begin());
        }
    }
}
