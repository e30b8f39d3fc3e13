#include "platform/ItalianLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <clocale>
#include <cstring>

namespace tessaro {
namespace {

struct Text {
    const char* context;
    const char* source;
    const char* italian;
};

// The file dialog's types and the message box buttons of some desktops.
constexpr Text kMissing[] = {
    {"QAbstractFileIconProvider", "Folder", "Cartella"},
    {"QAbstractFileIconProvider", "File Folder", "Cartella"},
    {"QAbstractFileIconProvider", "Drive", "Unità"},
    {"QAbstractFileIconProvider", "File", "File"},
    {"QAbstractFileIconProvider", "%1 File", "File %1"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},
    {"QAbstractFileIconProvider", "Unknown", "Sconosciuto"},
    {"QFileSystemModel", "Folder", "Cartella"},
    {"QFileSystemModel", "File Folder", "Cartella"},
    {"QFileSystemModel", "Drive", "Unità"},
    {"QFileSystemModel", "%1 File", "File %1"},
    {"QFileSystemModel", "Unknown", "Sconosciuto"},
    {"QFileDialog", "Cancel", "Annulla"},
    {"QFileDialog", "Choose", "Scegli"},
    {"QPlatformTheme", "Don't Save", "Non salvare"},
    {"QPlatformTheme", "Close without Saving", "Chiudi senza salvare"},
};

}  // namespace

QString ItalianLanguage::MissingTexts::translate(const char* context, const char* sourceText,
                                                 const char*, int) const {
    if (!context || !sourceText) return {};
    for (const Text& text : kMissing)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf8(text.italian);
    return {};
}

QString ItalianLanguage::Catalogue::translate(const char* context, const char* sourceText,
                                              const char* disambiguation, int n) const {
    // The one question a start asks, whenever a translator is installed: Italian reads left to
    // right, as the catalogue says too.
    if (context && sourceText && std::strcmp(context, "QGuiApplication") == 0 &&
        std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return QStringLiteral("LTR");
    // Texts may be asked from any thread at once; a missing catalogue leaves Qt's English.
    std::call_once(m_read, [this] {
        [[maybe_unused]] const bool found =
            m_file.load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    return m_file.translate(context, sourceText, disambiguation, n);
}

ItalianLanguage::ItalianLanguage() : m_previous(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QCoreApplication::installTranslator(&m_qt);
    // Installed last, asked first: it answers only what the catalogue lacks.
    QCoreApplication::installTranslator(&m_missing);
}

ItalianLanguage::~ItalianLanguage() {
    QCoreApplication::removeTranslator(&m_missing);
    QCoreApplication::removeTranslator(&m_qt);
    QLocale::setDefault(m_previous);
}

ItalianSystemDates::ItalianSystemDates()
    : m_saved{{"LC_ALL", false, {}}, {"LANG", false, {}}, {"LC_TIME", false, {}}} {
    // The C library takes the user's locale first. Where the Italian one is not installed,
    // Qt's own setlocale then fails and leaves it so, rather than "C": Qt would switch to
    // "C.UTF-8" and Xlib load its locale tables once for each of the names.
    std::setlocale(LC_ALL, "");
    for (Saved& saved : m_saved) {
        saved.set = qEnvironmentVariableIsSet(saved.name);
        saved.value = qgetenv(saved.name);
    }
    // LC_ALL would hide LC_TIME: its value goes to LANG, under every category but the time.
    if (m_saved[0].set) {
        qputenv("LANG", m_saved[0].value);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "it_IT.UTF-8");
}

void ItalianSystemDates::restore() {
    if (m_restored) return;
    m_restored = true;
    for (const Saved& saved : m_saved) {
        if (saved.set)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
    // The C library took its locale from the changed environment, where the Italian one may
    // not be installed: it takes the user's again.
    std::setlocale(LC_ALL, "");
}

}  // namespace tessaro
