#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tessaro::test {

// Takes the web addresses the program hands to the browser, so no test starts one.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    static UrlRecorder& instance() {
        static UrlRecorder recorder;
        return recorder;
    }
    QStringList opened;

  public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace tessaro::test
