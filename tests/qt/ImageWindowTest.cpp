#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::TestWindow;

TEST(ImageWindow, TheImageMenuHoldsTheEightItemsAndFollowsThePicture) {
    TestWindow w;
    auto* menu = w->findChild<QMenu*>("mnimage");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Immagine");
    const char* captions[] = {
        "Flip orizzontale", "Flip verticale", "Ruota destra", "Ruota sinistra", "", "Inverti", "",
        "Cancella"};
    const char* keys[] = {"Ctrl+O", "Ctrl+V", "Ctrl+R", "Ctrl+L", "", "Ctrl+I", "", "Del"};
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString("mnflip%1").arg(i));
        EXPECT_EQ(actions[i]->text(), captions[i]);
        EXPECT_EQ(actions[i]->isSeparator(), *captions[i] == '\0');
        EXPECT_EQ(actions[i]->shortcut().toString(), keys[i]);
    }
    emit menu->aboutToShow();
    for (QAction* action : actions)
        EXPECT_FALSE(action->isEnabled());

    test::ClickCell(w->view(), 0, 0);
    emit menu->aboutToShow();
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled());
    actions[2]->trigger();
    EXPECT_EQ(w->editor().picReal.pixel(31, 0), kBlack) << "turned clockwise";
    EXPECT_EQ(w->editor().picReal.pixel(0, 0), w->editor().settings.TransparentColor);
}

TEST(ImageWindow, TheArrowButtonsShiftWithWrapAround) {
    TestWindow w;
    auto* left = w->findChild<QToolButton*>("CmdSx");
    ASSERT_NE(left, nullptr);
    left->click();
    EXPECT_FALSE(w->editor().Modified) << "a new icon: nothing happens";
    test::ClickCell(w->view(), 0, 7);
    left->click();
    EXPECT_EQ(w->editor().picReal.pixel(31, 7), kBlack);
    EXPECT_TRUE(w->findChild<QToolButton*>("cmdUndo")->isEnabled());
    w->findChild<QToolButton*>("cmdDx")->click();
    EXPECT_EQ(w->editor().picReal.pixel(0, 7), kBlack);
}

}  // namespace
}  // namespace tessaro
