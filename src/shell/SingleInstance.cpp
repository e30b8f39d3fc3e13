#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

namespace tessaro {
namespace {

QString LockPath() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
    return folder + QString("/tessaro-%1.lock").arg(getuid());
}

}  // namespace

SingleInstance::SingleInstance() : m_lock(std::make_unique<QLockFile>(LockPath())) {
    // Age never makes a lock stale: only a lock whose process has gone is.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    return m_lock->tryLock(0);
}

}  // namespace tessaro
