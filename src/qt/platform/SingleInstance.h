#pragma once

#include <string>

namespace tessaro {

// The per-user lock that lets one instance run: an flock on a file in a folder only this user
// owns. The kernel releases it when its holder ends, however it ends, so a lock can never be
// left behind; an empty or garbled file means nothing.
class SingleInstance {
  public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another instance of this user holds the lock. A lock that cannot be
    // made or tried at all (no rights, a folder in its place) lets the program start.
    bool acquire();

    // Where the lock lies: $XDG_RUNTIME_DIR when it is a folder of this user's that no one else
    // may write, else a 0700 folder of ours in the temporary folder when this user owns it,
    // else one in the user's cache folder. A lock file of another account's is not honoured.
    static std::string lockPath();

  private:
    int m_fd = -1;
};

}  // namespace tessaro
