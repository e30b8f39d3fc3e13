#pragma once

#include <string>
#include <vector>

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

    // False only when another instance of this user holds the lock, or one of `beside`: locks
    // kept beside what two instances would fight over (the recovery records' folder, an options
    // file beside the program that several users may share), so that two starts that would
    // share those meet there whatever their runtime folders. A lock that cannot be made or
    // tried at all (no rights, a folder in its place) lets the program start.
    bool acquire(const std::vector<std::string>& beside = {});

    // Where the lock lies: $XDG_RUNTIME_DIR when it is a folder of this user's that no one else
    // may write, else a 0700 folder of ours in the temporary folder when this user owns it,
    // else one in the user's cache folder. A lock file of another account's is not honoured.
    static std::string lockPath();

  private:
    bool acquireOwn();

    int m_fd = -1;
    std::vector<int> m_beside;
};

}  // namespace tessaro
