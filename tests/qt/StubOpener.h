#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace tessaro::test {

// Writes an executable `xdg-open` into `folder` that runs the shell text `body`; its one
// argument is "$1".
inline bool WriteOpener(const QString& folder, const QByteArray& body) {
    const QString path = QDir(folder).filePath("xdg-open");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    return chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

// The file where the test process's own opener writes each address it is given.
inline QString OpenedLog() {
    return QDir(qEnvironmentVariable("HOME")).filePath("opened-addresses");
}

// Puts an opener that writes its address to OpenedLog() and succeeds first on PATH, so that no
// test starts the desktop's. Call once, after the process has its own HOME.
inline void StubTheOpener() {
    const QString folder = QDir(qEnvironmentVariable("HOME")).filePath("opener");
    QDir().mkpath(folder);
    WriteOpener(folder, "printf '%s\\n' \"$1\" >> '" + QFile::encodeName(OpenedLog()) + "'");
    qputenv("PATH", QFile::encodeName(folder) + ":" + qgetenv("PATH"));
}

// The addresses the process's own opener was given, in order.
inline QStringList OpenedAddresses() {
    QFile log(OpenedLog());
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace tessaro::test
