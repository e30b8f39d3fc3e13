/*
 * Drives the settings dialog with synthetic key and mouse events and checks its layout, its undo
 * field and spin control, and which ways of closing it change the editor's settings. Two tests
 * build the dialog directly, so its pending values can be read from `edit()`; the other two go
 * through ShowSettings and register their answer with AnswerNext beforehand. Changes stay inside
 * the dialog until Command1 or Enter applies them, so the dialog's state and the editor's are
 * checked separately. Fresh windows keep one test's settings out of the next.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

#include "dialogs/ColourButton.h"
#include "dialogs/FrmSetting.h"
#include "dialogs/SettingsDialog.h"
#include "qt/Find.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/WellWidget.h"

namespace tessaro {
namespace {

using test::Find;

using test::AnswerNext;
using test::SendMouse;
using test::TestWindow;

// Sends the press and release straight to `widget`, with no window system in between. `text` is
// what a line edit inserts; keys such as Return and Escape go without it.
void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Replaces the field's text by typing `digits` into it.
void Type(QLineEdit* field, const QString& digits) {
    field->setFocus();
    // The selection makes the first digit replace the old text. Without it a field limited to two
    // characters that already holds "20" would take no more digits.
    field->selectAll();
    for (const QChar digit : digits)
        Key(field, Qt::Key_0 + digit.digitValue(), digit);
}

// The colour in the middle of a button's face.
QColor FaceColour(QWidget* button) {
    return button->grab().toImage().pixelColor(button->width() / 2, button->height() / 2);
}

// A press and release on the upper (`up`) or lower arrow of the spin control.
void ClickArrow(QScrollBar* spin, bool up) {
    // On the 13 by 16 pixel spin control this gives (6.5, 2) for the upper arrow and (6.5, 13) for
    // the lower one.
    const QPointF at(spin->width() / 2.0, up ? 2.0 : spin->height() - 3.0);
    SendMouse(spin, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(spin, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

TEST(SettingsDialog, HoldsItsControlsAtTheirPlacesWithTheOptionsInForce) {
    TestWindow w;
    // The window is the dialog's parent but does not delete it: the dialog, declared later, is
    // destroyed first and leaves its parent.
    SettingsDialog dialog(w->editor().settings, w->editor().services, w.window.get());
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "frmSetting");
    EXPECT_EQ(dialog.windowTitle(), "Form2");
    EXPECT_EQ(dialog.size(), QSize(247, 181));

    // Labels keep their corner and may grow right and down so the whole text shows.
    const struct {
        const char* name;
        const char* kind;
        QRect geometry;
        const char* text;
    } controls[] = {
        {"Text2", "QLineEdit", {17, 10, 44, 19}, "20"},
        {"VScroll1", "QScrollBar", {46, 12, 13, 16}, nullptr},
        {"Label4", "QLabel", {79, 15, 67, 19}, "Livelli di undo"},
        {"Command3", "tessaro::ColourButton", {17, 40, 30, 30}, ""},
        {"Label1", "QLabel", {79, 56, 92, 15}, "Colore trasparente"},
        {"Command4", "tessaro::ColourButton", {17, 80, 30, 30}, ""},
        {"Label2", "QLabel", {79, 99, 152, 21}, "Sfondo bitmap se trasparente"},
        {"Command2", "QPushButton", {30, 145, 70, 22}, "Annulla"},
        {"Command1", "QPushButton", {127, 145, 75, 22}, "Applica"},
    };
    for (const auto& c : controls) {
        QWidget* control = Find(dialog, c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), c.kind) << c.name;
        QString text;
        if (auto* field = qobject_cast<QLineEdit*>(control)) text = field->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
            const QRect g = label->geometry();
            EXPECT_EQ(g.topLeft(), c.geometry.topLeft()) << c.name;
            EXPECT_GE(g.width(), c.geometry.width()) << c.name;
            EXPECT_GE(g.height(), c.geometry.height()) << c.name;
            EXPECT_LE(g.right(), dialog.width() - 1) << c.name;
            EXPECT_LT(g.bottom(), 145) << c.name << " stays above the buttons";
            // The 1000 pixel height leaves only the label's width to limit the wrapping, so
            // `needed` is the full size of the wrapped text.
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, g.width(), 1000),
                                                                   Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), g.width()) << c.name;
            EXPECT_LE(needed.height(), g.height()) << c.name;
        } else {
            EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        }
        if (c.text) {
            EXPECT_EQ(text, c.text) << c.name;
        }
    }
    EXPECT_EQ(Find<QLineEdit>(dialog, "Text2")->maxLength(), 2);
    EXPECT_TRUE(Find<QPushButton>(dialog, "Command1")->isDefault());
    EXPECT_FALSE(Find<QPushButton>(dialog, "Command2")->isDefault());
    EXPECT_EQ(FaceColour(Find(dialog, "Command3")), QColor(0x55, 0x6A, 0x8E));
    EXPECT_EQ(FaceColour(Find(dialog, "Command4")), QColor(0xC0, 0xC0, 0xC0));
    // The spin control lies over the field and in front of it.
    EXPECT_EQ(dialog.childAt(52, 20), Find(dialog, "VScroll1"));
}

TEST(SettingsDialog, TheFieldAndTheSpinArrowsStayInStep) {
    TestWindow w;
    SettingsDialog dialog(w->editor().settings, w->editor().services, w.window.get());
    dialog.show();
    auto* text = Find<QLineEdit>(dialog, "Text2");
    auto* spin = Find<QScrollBar>(dialog, "VScroll1");
    ASSERT_TRUE(text && spin);

    ClickArrow(spin, true);
    EXPECT_EQ(text->text(), "21") << "the upper arrow raises";
    ClickArrow(spin, false);
    ClickArrow(spin, false);
    EXPECT_EQ(text->text(), "19");

    // Each row types its own start value, so no row depends on the one before: the arrows stop at
    // 99 and 0, and a step inwards still works.
    const struct {
        const char* typed;
        bool up;
        const char* after;
    } limits[] = {{"99", true, "99"}, {"99", false, "98"}, {"0", false, "0"}, {"0", true, "1"}};
    for (const auto& l : limits) {
        Type(text, l.typed);
        ClickArrow(spin, l.up);
        EXPECT_EQ(text->text(), l.after) << l.typed << (l.up ? " up" : " down");
    }

    Type(text, "7");
    EXPECT_EQ(dialog.edit().undoLevels(), 7);
    text->setText("x");
    EXPECT_EQ(dialog.edit().undoLevels(), 7) << "text that is no number is ignored";
    // The step starts from the last valid number, 7, not from the "x" in the field, which 8 then
    // replaces.
    ClickArrow(spin, true);
    EXPECT_EQ(text->text(), "8");
}

TEST(SettingsDialog, OnlyApplicaAndEnterApplyTheTypedUndoLevels) {
    const struct {
        const char* how;
        std::function<void(SettingsDialog*)> close;
        bool applied;
    } ways[] = {
        {"Applica", [](SettingsDialog* d) { Find<QPushButton>(*d, "Command1")->click(); }, true},
        {"Enter", [](SettingsDialog* d) { Key(Find(*d, "Text2"), Qt::Key_Return); }, true},
        {"Annulla", [](SettingsDialog* d) { Find<QPushButton>(*d, "Command2")->click(); }, false},
        {"Esc", [](SettingsDialog* d) { Key(Find(*d, "Text2"), Qt::Key_Escape); }, false},
        {"close box", [](SettingsDialog* d) { d->close(); }, false},
    };
    for (const auto& way : ways) {
        TestWindow w;
        // Without this flag the cancelling ways would pass even if no dialog came up, since the
        // setting would be 20 then too.
        bool shown = false;
        // Registered before ShowSettings, which returns only once the dialog has closed; the check
        // of the settings after it relies on that.
        AnswerNext<SettingsDialog>([&](SettingsDialog* dialog) {
            shown = true;
            Type(Find<QLineEdit>(*dialog, "Text2"), "75");
            way.close(dialog);
        });
        ShowSettings(w->editor(), w.window.get());
        EXPECT_TRUE(shown) << way.how;
        EXPECT_EQ(w->editor().settings.UndoLevels, way.applied ? 75 : 20) << way.how;
    }
}

TEST(SettingsDialog, Command3OpensTheColourChooserAndApplicaRecolours) {
    TestWindow w;
    // One black pixel stands for the drawing: the recolouring must change transparent pixels, such
    // as (0, 0), and leave this one.
    w->editor().document.picReal.image().setPixel(3, 4, kBlack);
    const QColor chosen(1, 2, 3);
    AnswerNext<SettingsDialog>([&](SettingsDialog* dialog) {
        // This inner answer is set up before the click on Command3 that opens the chooser, and it
        // runs while the settings dialog is still open.
        AnswerNext<QColorDialog>([&](QColorDialog* chooser) {
            EXPECT_EQ(chooser->currentColor(), QColor(0x55, 0x6A, 0x8E));
            // The sixteen custom colours form a grey ramp: 0xFFFFFF at 0, 0xEFEFEF at 1, down to
            // 0x0F0F0F at 15.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(QColorDialog::customColor(i), QColor::fromRgb(0xFFFFFF - i * 0x101010))
                    << i;
            chooser->setCurrentColor(chosen);
            chooser->accept();
        });
        auto* face = Find<ColourButton>(*dialog, "Command3");
        face->click();
        EXPECT_EQ(FaceColour(face), chosen);
        EXPECT_EQ(w->editor().settings.TransparentColor, Rgb(85, 106, 142)) << "not yet applied";
        Find<QPushButton>(*dialog, "Command1")->click();
    });
    ShowSettings(w->editor(), w.window.get());

    const Editor& editor = w->editor();
    EXPECT_EQ(editor.settings.TransparentColor, Rgb(1, 2, 3));
    // The grid colour is the complement of the transparent one: 255 - 1, 255 - 2 and 255 - 3.
    EXPECT_EQ(editor.settings.GridColor, Rgb(254, 253, 252));
    EXPECT_EQ(Find<WellWidget>(*w, "picMask")->colour(), Rgb(1, 2, 3));
    EXPECT_EQ(editor.document.picReal.pixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(editor.document.picReal.pixel(3, 4), kBlack);
    // Recolouring rewrites pixels but does not count as an edit of the document.
    EXPECT_FALSE(editor.document.Modified);
}

}  // namespace
}  // namespace tessaro
