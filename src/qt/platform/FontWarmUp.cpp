#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace tessaro {
namespace {

// Far more than fontconfig's parsing of its files needs; only the pages it touches are used.
constexpr std::size_t kStackBytes = 2 * 1024 * 1024;

void* LoadFontConfiguration(void*) {
    // fontconfig makes its one configuration once, whichever thread asks first; a second asker
    // in between would only make its own and drop it.
    FcInit();
    return nullptr;
}

}  // namespace

FontWarmUp::FontWarmUp() {
    if (std::getenv("DESKTOP_STARTUP_ID")) return;
    // The threads share the one arena of the heap: an arena made for this one would stay, with
    // its pages, after it ends (about 0.14 MB), and the program's other threads allocate little.
    mallopt(M_ARENA_MAX, 1);
    // A stack of our own, below it a page that faults: glibc would keep a stack of its own
    // cached, and resident, after the thread ends.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* block = ::mmap(nullptr, kStackBytes + page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (block == MAP_FAILED) return;
    pthread_attr_t attributes;
    bool made = ::mprotect(block, page, PROT_NONE) == 0 && pthread_attr_init(&attributes) == 0;
    if (made) {
        made = pthread_attr_setstack(&attributes, static_cast<char*>(block) + page, kStackBytes) ==
                   0 &&
               pthread_create(&m_thread, &attributes, LoadFontConfiguration, nullptr) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!made) {
        // No thread to be had: the first text loads the configuration, as it would anyway.
        ::munmap(block, kStackBytes + page);
        return;
    }
    m_stack = block;
    m_stackBytes = kStackBytes + page;
    m_started = true;
}

FontWarmUp::~FontWarmUp() {
    join();
}

void FontWarmUp::join() {
    if (!m_started || m_joined) return;
    pthread_join(m_thread, nullptr);
    m_joined = true;
    ::munmap(m_stack, m_stackBytes);
}

}  // namespace tessaro
