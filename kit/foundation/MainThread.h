#pragma once

#include <functional>

namespace kit {

// Running work on the main (GUI) thread from anywhere.
class MainThread {
public:
    static bool isCurrent();
    // On the main thread a direct call; from any other thread a blocking
    // queued call that returns once the work has run on the main thread.
    static void performAndWait(const std::function<void()> &work);
    // Queues the work for the main loop and returns at once.
    static void perform(std::function<void()> work);
};

} // namespace kit
