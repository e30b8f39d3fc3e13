#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

#include "platform/ItalianLanguage.h"

// Qt's own texts and formats speak the program's language.
namespace tessaro {
namespace {

TEST(Language, DatesAndQtsOwnTextsAreItalianAndTheCataloguesGapsAreFilled) {
    const ItalianLanguage language;
    const QDate last(2026, 12, 31);
    EXPECT_EQ(QLocale().toString(last, "d MMM yyyy").toStdString(), "31 dic 2026");
    EXPECT_EQ(QLocale().toString(last, QLocale::ShortFormat).toStdString(), "31/12/26");
    EXPECT_EQ(QLocale().dayName(4).toStdString(), "giovedì");
    // Beyond dates, which the system locale may give already: numbers and the language.
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1).toStdString(), "1.234,5");
    // From Qt's catalogue, and from ours where it has nothing.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Go back").toStdString(), "Vai indietro");
    EXPECT_EQ(
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")
            .toStdString(),
        "Cartella");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Folder").toStdString(), "Cartella");
    // What neither knows stays as it is.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "no such text").toStdString(),
              "no such text");
}

TEST(Language, TheFileDialogShowsItsTypesAndDatesInItalian) {
    const ItalianLanguage language;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("disegni"));
    QFile file(folder.filePath("icona.ico"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();
    const QDateTime when(QDate(2026, 12, 31), QTime(10, 5));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex sub = model->index(folder.filePath("disegni"));
    const QModelIndex icon = model->index(folder.filePath("icona.ico"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !model->data(sub.siblingAtColumn(2)).toString().isEmpty(); }, 5000));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString().toStdString(), "Data di modifica");
    EXPECT_EQ(model->data(sub.siblingAtColumn(2)).toString().toStdString(), "Cartella");
    const QString date = model->data(icon.siblingAtColumn(3)).toString();
    // The test's main starts the application as the program does, with Italian system dates.
    EXPECT_EQ(date.toStdString(), "31/12/26 10:05");
}

TEST(Language, TheSystemDatesLeaveTheEnvironmentAsItWas) {
    const QByteArray time = qgetenv("LC_TIME"), all = qgetenv("LC_ALL"), lang = qgetenv("LANG");
    const bool timeSet = qEnvironmentVariableIsSet("LC_TIME");
    qputenv("LC_ALL", "C.UTF-8");
    {
        ItalianSystemDates dates;
        EXPECT_EQ(qgetenv("LC_TIME"), "it_IT.UTF-8");
        EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL")) << "it would hide the time";
        EXPECT_EQ(qgetenv("LANG"), "C.UTF-8");
    }
    EXPECT_EQ(qgetenv("LC_ALL"), "C.UTF-8");
    EXPECT_EQ(qgetenv("LANG"), lang);
    EXPECT_EQ(qEnvironmentVariableIsSet("LC_TIME"), timeSet);
    EXPECT_EQ(qgetenv("LC_TIME"), time);
    if (all.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", all);
}

// Qt's start calls setlocale(LC_ALL, ""), which fails where the Italian locale is not installed:
// the C library then keeps the user's locale, not "C" (in "C" Qt switches to "C.UTF-8" and
// Xlib loads its locale tables once for each name).
TEST(Language, TheSystemDatesKeepTheUsersCLocaleWhereTheItalianOneIsMissing) {
    const QByteArray all = qgetenv("LC_ALL"), lang = qgetenv("LANG");
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");
    std::setlocale(LC_ALL, "C");
    {
        ItalianSystemDates dates;
        std::setlocale(LC_ALL, "");  // as Qt's start does
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    }
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    if (!all.isNull()) qputenv("LC_ALL", all);
    qputenv("LANG", lang);
    std::setlocale(LC_ALL, "");
}

TEST(Language, LeavingItRestoresThePreviousLocale) {
    const QLocale before;
    { const ItalianLanguage language; }
    EXPECT_EQ(QLocale(), before);
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Folder").toStdString(), "Folder");
}

}  // namespace
}  // namespace tessaro
