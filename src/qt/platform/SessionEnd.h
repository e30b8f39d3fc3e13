#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaro {

// Turns the end of the desktop session into a Qt signal: the session manager's request to
// save, or SIGTERM (delivered through a socket pair, so the handler only writes a byte).
class SessionEnd : public QObject {
    Q_OBJECT
  public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;

  signals:
    void ending();

  private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace tessaro
