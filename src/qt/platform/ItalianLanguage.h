#pragma once

#include <QByteArray>
#include <QLocale>
#include <QTranslator>
#include <mutex>

namespace tessaro {

// Qt's own texts and formats in Italian, as the program speaks, for as long as it lives: the
// default locale (dates, month names, numbers in Qt's dialogs) and Qt's Italian catalogue, with
// the few texts that catalogue lacks (the file dialog's "Folder", ...) translated here.
class ItalianLanguage {
  public:
    ItalianLanguage();
    ~ItalianLanguage();
    ItalianLanguage(const ItalianLanguage&) = delete;
    ItalianLanguage& operator=(const ItalianLanguage&) = delete;

  private:
    // The texts Qt 6's Italian catalogue has no translation for, whatever their disambiguation.
    class MissingTexts : public QTranslator {
      public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }
    };

    // Qt's Italian catalogue, read on the first text asked of it: the first window asks none.
    class Catalogue : public QTranslator {
      public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }

      private:
        mutable std::once_flag m_read;
        mutable QTranslator m_file;
    };

    QLocale m_previous;
    Catalogue m_qt;
    MissingTexts m_missing;
};

// Qt's system locale with Italian dates and times: Qt's file dialog writes its dates in the
// system locale, which Qt reads from the environment as the application starts. Made before
// the application and restored right after it, it leaves the environment and the C library's
// locale as they were.
class ItalianSystemDates {
  public:
    ItalianSystemDates();
    ~ItalianSystemDates() { restore(); }
    ItalianSystemDates(const ItalianSystemDates&) = delete;
    ItalianSystemDates& operator=(const ItalianSystemDates&) = delete;
    // Once the application exists; later calls do nothing.
    void restore();

  private:
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    Saved m_saved[3];
    bool m_restored = false;
};

}  // namespace tessaro
