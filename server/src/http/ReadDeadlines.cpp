/*
 * Keeps an entry per open connection, and a thread that sweeps the entries on a tick and shuts
 * down the sockets still waiting past their deadline. opened() and replied() start a deadline,
 * requestRead() stops it and closed() drops the entry, all under the mutex the sweep holds.
 */
#include "http/ReadDeadlines.h"

#include <sys/socket.h>

// m_thread is declared last, so what run() uses is built before the thread starts.
ReadDeadlines::ReadDeadlines(int timeoutMs, Log log)
    : m_timeout(timeoutMs)
    , m_log(std::move(log))
    , m_thread([this] { run(); })
{
}

ReadDeadlines::~ReadDeadlines()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ReadDeadlines::opened(MHD_Connection *connection, int socket)
{
    std::lock_guard lock(m_mutex);
    m_entries.insert(connection, Entry { socket, Clock::now() + m_timeout, true });
    m_changed.notify_all();
}

void ReadDeadlines::requestRead(MHD_Connection *connection)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(connection);
    if (it != m_entries.end())
        it->waiting = false;
}

void ReadDeadlines::replied(MHD_Connection *connection)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(connection);
    if (it != m_entries.end()) {
        it->deadline = Clock::now() + m_timeout;
        it->waiting = true;
    }
}

void ReadDeadlines::closed(MHD_Connection *connection)
{
    std::lock_guard lock(m_mutex);
    m_entries.remove(connection);
}

// A time-out of 30000 ms is swept every 3000 ms; one of 50 ms gets the floor of 10 ms.
void ReadDeadlines::run()
{
    // Checked a few times per time-out: a deadline is met to within a tenth of it.
    const auto tick = std::max(std::chrono::milliseconds(10), m_timeout / 10);
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        // The mutex is free during this wait, which lets the other methods in.
        m_changed.wait_for(lock, tick);
        int cut = 0;
        const Clock::time_point now = Clock::now();
        for (Entry &entry : m_entries) {
            if (entry.waiting && entry.deadline <= now) {
                // Under the lock: the library reports the close (and only then
                // frees the socket) through closed(), which waits for it.
                ::shutdown(entry.socket, SHUT_RDWR);
                // Keeps the next sweep from cutting and counting the same connection again before
                // closed() removes it.
                entry.waiting = false;
                ++cut;
            }
        }
        // The log runs with m_mutex held, so it must not call back into this object.
        if (cut > 0 && m_log) {
            for (int i = 0; i < cut; ++i)
                m_log(int(m_timeout.count()));
        }
    }
}
