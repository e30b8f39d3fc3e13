#pragma once

#include <thread>

namespace tessaro {

// Loads the system's font configuration (fontconfig's files and caches, about a third of the
// start's work) on a thread of its own while the application object is made, so that the
// window's first text finds it loaded. Made before the QApplication; join() before anything
// changes the environment again, which the loading reads. Where Qt itself changes the
// environment while it starts (a start-up notification's DESKTOP_STARTUP_ID, which it removes),
// nothing runs on the side. From its start all threads allocate from one arena of the heap.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp() { join(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits until the configuration is loaded; safe to call more than once.
    void join();
    // Whether the loading runs or ran on its own thread.
    bool started() const { return m_started; }

  private:
    std::thread m_thread;
    bool m_started = false;
};

}  // namespace tessaro
