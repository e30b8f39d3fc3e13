/*
 * Carries out the editor's requests for dialogs, pictures, colours, the pointer and web addresses
 * with Qt. Message boxes, file and colour dialogs block in exec() and hand back the answer, while
 * openUrl() starts a process and reports later through its callback. One flag, m_busy, records
 * whether the hourglass is on Qt's stack of override cursors, so setPointer() and messageBox()
 * must keep the two in step. The folder of a confirmed file dialog is kept for the next one.
 */
#include "shell/QtServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>

#include "platform/PictureLoader.h"
#include "platform/QtColour.h"

namespace tessaro {
namespace {

QMessageBox::Icon ToQt(Services::Icon icon) {
    switch (icon) {
        case Services::Icon::Information:
            return QMessageBox::Information;
        case Services::Icon::Question:
            return QMessageBox::Question;
        case Services::Icon::Warning:
            return QMessageBox::Warning;
        case Services::Icon::Critical:
            return QMessageBox::Critical;
        default:
            return QMessageBox::NoIcon;
    }
}

// A Qt name filter: the description without its own "(...)" list, then the patterns.
QString NameFilter(const FilterPair& pair) {
    QString description = QString::fromStdString(pair.description).trimmed();
    if (description.endsWith(')')) {
        const qsizetype open = description.lastIndexOf('(');
        // A bracket at position 0 stays, since cutting there would leave no description. "Icons
        // (*.ico)" has it at 6 and becomes "Icons".
        if (open > 0) description = description.left(open).trimmed();
    }
    QStringList patterns;
    for (const std::string& pattern : pair.patterns)
        patterns << QString::fromStdString(pattern);
    return description + " (" + patterns.join(' ') + ")";
}

// "ext" for a pair whose one pattern is "*.ext", else "".
QString SuffixOf(const FilterPair& pair) {
    if (pair.patterns.size() != 1) return {};
    const QString pattern = QString::fromStdString(pair.patterns.front());
    // The search for a second star starts after the first: "*.ico" gives "ico", while "*.*" and
    // the too short "*." give nothing.
    if (!pattern.startsWith("*.") || pattern.size() < 3 || pattern.indexOf('*', 1) >= 0) return {};
    return pattern.mid(2);
}

}  // namespace

QWidget* QtServices::owner() const {
    // Null while no window of the program has the focus. A dialog that is already open becomes the
    // owner of the next one.
    QWidget* active = QApplication::activeWindow();
    return active ? active : m_owner;
}

Services::Answer QtServices::messageBox(const std::string& text, Buttons buttons, Icon icon,
                                        const std::string& title) {
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    if (buttons == Buttons::YesNo) standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(ToQt(icon),
                    title.empty() ? QStringLiteral("Tessaro") : QString::fromStdString(title),
                    QString::fromStdString(text), standard, owner());
    box.setObjectName("messageBox");
    if (buttons != Buttons::Ok) box.setDefaultButton(QMessageBox::Yes);
    // The pointer may be the hourglass while a file loads; the question needs the arrow.
    const bool busy = m_busy;
    // Takes off the one cursor that setPointer() pushed. m_busy stays as it is, so the push after
    // exec() brings the stack back in step with it.
    if (busy) QApplication::restoreOverrideCursor();
    const int answer = box.exec();
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (answer) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // A box with only Ok answers Ok however it is closed; for a question, any other result
            // counts as Cancel, never as consent.
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

// `spec` is read and written: FilterIndex is updated even when the user cancels, and only the
// returned "" tells of the cancelling.
std::string QtServices::fileDialog(FileDialogSpec& spec, bool open) {
    const std::vector<FilterPair> pairs = FilterPairs(spec.Filter);
    // Kept in the order of `pairs`, because one index serves both lists below.
    QStringList filters;
    for (const FilterPair& pair : pairs)
        filters << NameFilter(pair);

    QFileDialog dialog(owner());
    dialog.setObjectName("fileDialog");
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!spec.Title.empty()) dialog.setWindowTitle(QString::fromStdString(spec.Title));
    // The folder asked for, else the last one chosen in a dialog, else the home folder: never
    // the working folder the program happened to start in.
    if (!spec.InitDir.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(spec.InitDir)));
    else
        dialog.setDirectory(m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // FilterIndex counts from 1. With three filters, 2 preselects index 1, while 0 or 4 falls back
    // to index 0.
    const int preselected =
        spec.FilterIndex >= 1 && spec.FilterIndex <= filters.size() ? spec.FilterIndex - 1 : 0;
    // ".ico" and "ico" both give "ico".
    const QString defaultSuffix =
        QString::fromStdString(spec.DefExt).remove(0, spec.DefExt.starts_with('.') ? 1 : 0);
    // A name typed without an extension takes the chosen pair's, else the default one.
    const auto suffixFor = [&](int index) {
        const QString own = index >= 0 && index < static_cast<int>(pairs.size())
                                ? SuffixOf(pairs[static_cast<std::size_t>(index)])
                                : QString();
        return own.isEmpty() ? defaultSuffix : own;
    };
    if (!filters.isEmpty()) dialog.selectNameFilter(filters[preselected]);
    // The first filter is selected before the signal is connected, so its suffix is set here.
    dialog.setDefaultSuffix(suffixFor(preselected));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixFor(static_cast<int>(filters.indexOf(filter))));
    });

    const bool confirmed = dialog.exec() == QDialog::Accepted;
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    // Back to counting from 1; a filter not found in the list leaves the preselected one, which is
    // 1 when there are no filters.
    spec.FilterIndex = static_cast<std::int16_t>(selected >= 0 ? selected + 1 : preselected + 1);
    if (!confirmed || dialog.selectedFiles().isEmpty()) return "";
    m_lastFolder = QFileInfo(dialog.selectedFiles().front()).absolutePath();
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

PictureLoad QtServices::loadPicture(const std::string& path, PictureUse use) {
    return LoadPictureFile(path, use);
}

Colour QtServices::pickColour(Colour initial) {
    // The custom colours start afresh as a grey ramp at every call.
    for (int i = 0; i < 16; ++i) {
        // Runs from 255 for the first down to 15 for the last, in steps of 16.
        const int grey = 255 - i * 16;
        QColorDialog::setCustomColor(i, QColor(grey, grey, grey));
    }
    QColorDialog dialog(ToQColor(initial), owner());
    dialog.setObjectName("colorDialog");
    if (dialog.exec() != QDialog::Accepted) return kNoColour;
    const QColor chosen = dialog.selectedColor();
    return Rgb(chosen.red(), chosen.green(), chosen.blue());
}

QtServices::~QtServices() {
    for (QProcess* opener : m_openers.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        // Disconnected first, as the kill would otherwise be reported as a crash and call back
        // into code that may be going away. Waiting then lets each process end before m_openers
        // deletes its object.
        opener->disconnect();
        opener->kill();
        opener->waitForFinished();
    }
}

void QtServices::openUrl(const std::string& address, std::function<void(bool opened)> done) {
    auto* opener = new QProcess(&m_openers);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QString::fromStdString(address)});
    opener->setStandardInputFile(QProcess::nullDevice());
    // The opener's output goes straight to the program's own, so no pipe has to be read.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs once: a crash reports both an error and the end, a failed start only the error.
    const auto end = [opener, done = std::move(done)](bool opened) {
        opener->disconnect();
        // Deleted later, not here, because this runs inside one of the opener's own signals.
        opener->deleteLater();
        done(opened);
    };
    QObject::connect(opener, &QProcess::finished, opener,
                     [end](int exitCode, QProcess::ExitStatus status) {
                         end(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [end](QProcess::ProcessError error) {
        // Other errors, such as a failed read or write, do not mean that the process has ended;
        // `finished` still decides those.
        if (error == QProcess::FailedToStart || error == QProcess::Crashed) end(false);
    });
    opener->start();
}

void QtServices::setPointer(Pointer pointer) {
    const bool busy = pointer == Pointer::Busy;
    // Cursors stack, so a second Busy would push another hourglass that a single restore could not
    // remove.
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtServices::pendingEvents() {
    // Paints run; clicks and keys wait, so nothing acts on a half-loaded document.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessaro
