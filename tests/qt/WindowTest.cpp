/*
 * Checks the main window's controls from outside: where they sit, what they show and how they
 * answer clicks. Widgets are looked up by object name, so the names are part of what these tests
 * hold fixed. Tool buttons are checked against the tool table and the layout functions rather than
 * fixed figures, which lets most checks follow a change in the number of tools; the tooltips are
 * the exception. Clicks go in as mouse events or click() calls, and their effects are read from
 * the wells, the editor's state, the focus and the cursors.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <string>

#include "editor/WindowLayout.h"
#include "qt/ButtonPicture.h"
#include "qt/Find.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "shell/ArtworkQt.h"
#include "shell/Form1.h"
#include "shell/WellWidget.h"
#include "tools/ToolTable.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::Find;

using test::SendMouse;

// Geometry is relative to the parent widget, so the figures mean something only together with the
// check that the parent is PicTool. Shape1 frames picReal with 3 pixels on each side: 107 - 104 on
// the left, and 142 - 139 on the right.
TEST(Window, ToolPanelControlsSitWhereTheyBelong) {
    test::TestWindow w;
    Form1& window = *w;
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {
        {"pic16Color", {7, 10, 162, 42}}, {"PicMouse0", {72, 65, 25, 25}},
        {"PicMouse1", {104, 65, 25, 25}}, {"picMask", {140, 65, 25, 25}},
        {"picReal", {107, 154, 32, 32}},  {"CmdAlto", {111, 126, 23, 21}},
        {"CmdSx", {80, 156, 21, 23}},     {"cmdDx", {144, 156, 21, 23}},
        {"CmdBasso", {111, 192, 23, 21}}, {"Shape1", {104, 151, 38, 38}},
        {"cmdUndo", {103, 249, 35, 35}},  {"CmdRedo", {103, 288, 35, 35}},
    };
    for (const auto& p : places) {
        QWidget* widget = Find(window, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
        EXPECT_EQ(widget->parentWidget()->objectName(), "PicTool") << p.name;
    }
    // The tools' buttons where the layout puts them for the table's tools: for six, today's
    // column at (22, 89 + 40 i), as the layout's test holds.
    for (int i = 0; i < kToolCount; ++i) {
        QWidget* button = Find(window, QString("OptTool%1").arg(i));
        ASSERT_NE(button, nullptr);
        const PanelRect place = ToolButtonPlace(i, kToolCount);
        EXPECT_EQ(button->geometry(), QRect(place.left, place.top, place.width, place.height))
            << "OptTool" << i;
        EXPECT_EQ(button->parentWidget()->objectName(), "PicTool") << "OptTool" << i;
    }
    const char* tips[] = {"Matita", "Linea", "Quadrato", "Cerchio", "Secchio", "Gomma"};
    // Runs to 6, the length of the list of tips, and not to kToolCount. Only the first tool is
    // checked in a fresh window.
    for (int i = 0; i < 6; ++i) {
        auto* button = Find<QToolButton>(window, qPrintable(QString("OptTool%1").arg(i)));
        EXPECT_EQ(button->toolTip(), tips[i]);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->isChecked(), i == 0);
    }
    EXPECT_EQ(Find(window, "picMask")->toolTip(), "Colore trasparente");
    EXPECT_EQ(Find(window, "PicTool")->width(), 175);

    QWidget* view = Find(window, "picContainer");
    EXPECT_EQ(view->pos(), QPoint(10, 10));
    // The view must be square, whatever size the window leaves it.
    EXPECT_EQ(view->width(), view->height());
    EXPECT_GT(view->width(), 200);
}

// Whatever the number of tools, their buttons keep clear of each other and of every other
// control of the panel, within the panel's least height.
TEST(Window, TheToolButtonsKeepClearOfEachOtherAndOfThePanelsOtherControls) {
    test::TestWindow w;
    Form1& window = *w;
    QWidget* panel = Find(window, "PicTool");
    QList<QWidget*> tools, others;
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is true only for a widget hidden on purpose. A test on isVisible() would also
        // drop every child of a window that is not on the screen.
        if (child->isHidden()) continue;
        (child->objectName().startsWith("OptTool") ? tools : others).push_back(child);
    }
    // Keeps the loops below from passing on an empty or partial list, as would happen if a button
    // were renamed or hidden.
    ASSERT_EQ(tools.size(), kToolCount);
    // Twelve is the sum of one palette, three wells, four arrows, the preview with its frame, and
    // the undo and redo buttons.
    ASSERT_GE(others.size(), 12) << "palette, wells, arrows, preview and its frame, history";
    for (QWidget* tool : tools) {
        const std::string name = tool->objectName().toStdString();
        // The buttons must fit the panel's width of 175 and the height its controls need for this
        // number of tools.
        EXPECT_TRUE(QRect(0, 0, 175, PanelControlsBottom(kToolCount)).contains(tool->geometry()))
            << name;
        for (QWidget* other : tools) {
            // A rectangle intersects itself, so a button is not compared with itself. Buttons that
            // merely touch pass, because intersects() needs a shared pixel.
            if (other == tool) continue;
            EXPECT_FALSE(tool->geometry().intersects(other->geometry()))
                << name << " and " << other->objectName().toStdString();
        }
        for (QWidget* other : others)
            EXPECT_FALSE(tool->geometry().intersects(other->geometry()))
                << name << " and " << other->objectName().toStdString();
    }
}

TEST(Window, EachToolButtonShowsItsToolsPicture) {
    test::TestWindow w;
    Form1& window = *w;
    for (int i = 0; i < kToolCount; ++i) {
        const ToolRow& tool = kToolTable[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(tool.tooltip));
        auto* button = Find<QToolButton>(window, QString("OptTool%1").arg(i));
        ASSERT_NE(button, nullptr);
        // QImage's comparison also looks at the pixel format, and an icon's pixmap may come back
        // in another one, so the image is converted first.
        const QImage shown =
            button->icon().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = test::ButtonPicture(*tool.picture);
        EXPECT_EQ(shown, drawn);
    }
    // Names run from OptTool0 to one below kToolCount, so this is the first that must not exist.
    EXPECT_EQ(window.findChild<QWidget*>(QString("OptTool%1").arg(kToolCount)), nullptr);
}

// The button pressed on the palette chooses the well: left fills PicMouse0, right fills PicMouse1.
// A left press on the mask well copies its colour to the left well and leaves its own as it was.
TEST(Window, PaletteClicksChangeTheWells) {
    test::TestWindow w;
    Form1& window = *w;
    QWidget* palette = Find(window, "pic16Color");
    auto* left = Find<WellWidget>(window, "PicMouse0");
    auto* right = Find<WellWidget>(window, "PicMouse1");
    // Bottom row, fifth cell: red. Top row, second cell: navy.
    const QPointF red(1 + 160 * 4.5 / 8, 1 + 40 * 1.5 / 2);
    SendMouse(palette, QEvent::MouseButtonPress, red, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(left->colour(), Rgb(255, 0, 0));
    // (30,10) falls in column 1, since (30 - 1) / 20 is 1.45, and in row 0.
    SendMouse(palette, QEvent::MouseButtonPress, {30, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(right->colour(), Rgb(0, 0, 128));

    auto* mask = Find<WellWidget>(window, "picMask");
    SendMouse(mask, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(left->colour(), window.editor().settings.TransparentColor);
    EXPECT_EQ(mask->colour(), window.editor().settings.TransparentColor);
}

TEST(Window, ChoosingAToolSetsTheViewCursorAndFocus) {
    test::TestWindow w;
    Form1& window = *w;
    auto* line = Find<QToolButton>(window, "OptTool1");
    line->click();
    EXPECT_EQ(window.editor().paint.CurrentTool, 1);
    // The focus moves from the clicked button to the view. focusWidget() asks the window for its
    // own focus child, so the window need not be the active one.
    EXPECT_EQ(window.focusWidget(), window.view());
    // Hotspots tell the cursors apart here: (4,4) on the view for the chosen tool, while the
    // palette and the button have those that the next test expects of Point and Indice.
    EXPECT_EQ(window.view()->cursor().hotSpot(), QPoint(4, 4));
    EXPECT_EQ(Find(window, "pic16Color")->cursor().hotSpot(), QPoint(8, 23));
    EXPECT_EQ(line->cursor().hotSpot(), QPoint(8, 4));
}

TEST(Window, CursorsAreDrawnWithTheirHotspotsAndTheOthersFoundByNameInAnyCase) {
    // Each tool's cursor with its art's hotspot (the tool table's test holds the figures).
    for (int i = 0; i < kToolCount; ++i) {
        const CursorArt& art = *ToolAt(i).cursor;
        const QCursor cursor = CursorOf(art);
        // A bitmap shape shows that the cursor was built from a picture and is not one of Qt's
        // standard shapes.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << i;
        EXPECT_EQ(cursor.hotSpot(), QPoint(art.hotX, art.hotY)) << i;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << i;
    }
    const struct {
        const char* name;
        QPoint hotspot;
    } cursors[] = {{"Point", {8, 23}}, {"pOINT", {8, 23}}, {"Indice", {8, 4}}, {"INDICE", {8, 4}}};
    for (const auto& c : cursors) {
        const QCursor cursor = CursorNamed(c.name);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.name;
        EXPECT_EQ(cursor.hotSpot(), c.hotspot) << c.name;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << c.name;
    }
}

}  // namespace
}  // namespace tessaro
