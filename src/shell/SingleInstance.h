#pragma once

#include <QLockFile>
#include <memory>

namespace tessaro {

// The per-user lock that lets one instance run. A lock left by a crashed instance is taken
// over; a live instance's lock is never.
class SingleInstance {
  public:
    SingleInstance();
    // False when another instance of this user holds the lock.
    bool acquire();

  private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace tessaro
