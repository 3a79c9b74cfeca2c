#pragma once

#include <QHash>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct MHD_Connection;

// The read time-out the library does not have: its own time-out counts from
// the last byte received, so a client sending a byte a second holds its
// connection for ever. Here every connection must deliver a whole request
// within the time-out, counted from when it opened or got its last reply;
// past it the socket is shut down and the library closes the connection.
// No deadline runs while a request is being answered.
class ReadDeadlines {
public:
    using Clock = std::chrono::steady_clock;
    using Log = std::function<void(int timeoutMs)>;

    ReadDeadlines(int timeoutMs, Log log);
    ~ReadDeadlines();

    void opened(MHD_Connection *connection, int socket);
    void requestRead(MHD_Connection *connection);
    void replied(MHD_Connection *connection);
    void closed(MHD_Connection *connection);

private:
    struct Entry {
        int socket { -1 };
        Clock::time_point deadline;
        bool waiting { false };
    };

    void run();

    const std::chrono::milliseconds m_timeout;
    Log m_log;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<MHD_Connection *, Entry> m_entries;
    bool m_quit { false };
    std::thread m_thread;
};
