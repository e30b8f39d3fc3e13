#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QObject>
#include <QString>

namespace tessaro::test {

// The child of `parent` named `name`, or a test failure naming it (and nullptr).
template <typename T = QWidget>
T* Find(QObject& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

inline QAction* Action(QObject& parent, const QString& name) {
    return Find<QAction>(parent, name);
}

}  // namespace tessaro::test
