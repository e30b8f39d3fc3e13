#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <cstdlib>
#include <system_error>

namespace tessaro {

FontWarmUp::FontWarmUp() {
    if (std::getenv("DESKTOP_STARTUP_ID")) return;
    // The threads share the one arena of the heap: an arena made for this one would stay, with
    // its pages, after it ends (about 0.14 MB), and the program's other threads allocate little.
    mallopt(M_ARENA_MAX, 1);
    try {
        // fontconfig makes its one configuration once, whichever thread asks first; a second
        // asker in between would only make its own and drop it.
        m_thread = std::thread([] { FcInit(); });
        m_started = true;
    } catch (const std::system_error&) {
        // No thread to be had: the first text loads the configuration, as it would anyway.
    }
}

void FontWarmUp::join() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace tessaro
