#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolBar>
#include <string>
#include <vector>

#include "qt/Find.h"
#include "qt/TestWindow.h"
#include "shell/ElidedLabel.h"
#include "tools/Palette.h"
#include "window/Face.h"

// The status panels' widths and the window's height around the tool panel, as the bars and
// the fonts change.
namespace tessaro {
namespace {

using test::Find;

// The pixels a label's text takes from the left of its contents: the indent QLabel puts
// before a text in a frame (half an 'x'), then the advance or, further, the last glyph's ink.
int TextReach(const QLabel& label, const QString& text) {
    const QFontMetrics metrics = label.fontMetrics();
    const int indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return indent +
           std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

// The application's font for one test, restored after it.
struct AppFont {
    QFont before = QApplication::font();
    explicit AppFont(int points) {
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(before); }
};

struct PanelTexts {
    int panel;
    int designWidth;
    std::vector<std::string> texts;
};

// Every text panels 1 to 3 can show: a cell, a shape's size (1 to 32 each way) or a palette
// colour, the colour under the pointer (every grey stands for every value of a channel) or its
// words; and panel 4's design file name.
std::vector<PanelTexts> AllPanelTexts() {
    std::vector<PanelTexts> all = {{1, 50, {}},
                                   {2, 50, {}},
                                   {3, 100, {"Trasparente", "Nuova icona"}},
                                   {4, 120, {"disegno1.ico"}}};
    for (int a = 1; a <= 32; ++a)
        for (int b = 1; b <= 32; ++b)
            for (const char between : {',', 'x'}) {
                std::string text(" ");
                text += std::to_string(a);
                text += between;
                text += std::to_string(b);
                all[between == ',' ? 0 : 1].texts.push_back(text);
            }
    for (const Colour c : kStandardColours)
        all[1].texts.push_back(GetRgb(c));
    for (int v = 0; v < 256; ++v)
        all[2].texts.push_back(GetRgb(Rgb(v, v, v)));
    return all;
}
const std::vector<PanelTexts> kPanelTexts = AllPanelTexts();

TEST(StatusPanels, PanelsOneToFourShowTheirWholeTextsAtTheDesignSizeInAnyFont) {
    for (const int points : {0, 9, 12, 16}) {
        std::unique_ptr<AppFont> font;
        if (points > 0) font = std::make_unique<AppFont>(points);
        test::TestWindow w;
        QApplication::processEvents();
        for (const auto& p : kPanelTexts) {
            auto* panel = Find<QLabel>(*w, QString("Panel%1").arg(p.panel));
            ASSERT_NE(panel, nullptr);
            EXPECT_GE(panel->width(), p.designWidth) << "panel " << p.panel;
            for (const std::string& text : p.texts) {
                const QString shown = QString::fromStdString(text);
                panel->setText(shown);
                EXPECT_LE(TextReach(*panel, shown), panel->contentsRect().width())
                    << "panel " << p.panel << " '" << text << "' at " << points << " points";
            }
            // As tall as the font: the tails of g, y and j and underscores show.
            EXPECT_GE(panel->contentsRect().height(), panel->fontMetrics().height())
                << "panel " << p.panel << " at " << points << " points";
        }
        auto* five = Find<QLabel>(*w, "Panel5");
        auto* grip = w->statusBar()->findChild<QSizeGrip*>();
        ASSERT_NE(grip, nullptr);
        EXPECT_LE(five->geometry().right(), grip->geometry().left()) << points << " points";
    }
}

// A small font keeps the design widths and heights; panel 2 is wider than its design width
// even so, for a palette colour's "RGB(255,255,255)".
TEST(StatusPanels, ASmallFontKeepsTheDesignWidths) {
    AppFont font(5);
    test::TestWindow w;
    for (const auto& p : kPanelTexts) {
        QWidget* panel = Find(*w, QString("Panel%1").arg(p.panel));
        if (p.panel == 2)
            EXPECT_GT(panel->width(), p.designWidth);
        else
            EXPECT_EQ(panel->width(), p.designWidth) << "panel " << p.panel;
        EXPECT_EQ(panel->height(), 15) << "panel " << p.panel;
    }
    EXPECT_EQ(w->statusBar()->height(), 20);
}

// Panel 4 elides a long file name in the middle and gives the whole path as its tooltip.
TEST(StatusPanels, PanelFourElidesALongFileNameWithItsPathAsTooltip) {
    test::TestWindow w;
    QApplication::processEvents();
    auto* four = Find<ElidedLabel>(*w, "Panel4");
    ASSERT_NE(four, nullptr);
    w->editor().document.FileName = "/progetti/icone/new_project_template-favicon.ico";
    w->editor().face.setPanelText(Panel::FileName, "new_project_template-favicon.ico");
    EXPECT_TRUE(four->text().contains(QChar(0x2026))) << four->text().toStdString();
    EXPECT_TRUE(four->text().startsWith("new")) << four->text().toStdString();
    EXPECT_TRUE(four->text().endsWith(".ico")) << four->text().toStdString();
    EXPECT_LE(TextReach(*four, four->text()), four->contentsRect().width());
    EXPECT_EQ(four->toolTip(), "/progetti/icone/new_project_template-favicon.ico");
    w->editor().face.setPanelText(Panel::FileName, "g_y_j.ico");
    EXPECT_EQ(four->text(), "g_y_j.ico");
}

TEST(StatusPanels, PanelFiveShowsItsLastCharacterOrElidesBeforeIt) {
    test::TestWindow w;
    QApplication::processEvents();
    auto* five = Find<ElidedLabel>(*w, "Panel5");
    ASSERT_NE(five, nullptr);
    const int room = five->contentsRect().width();
    // Texts from well inside the room to well beyond it, one character at a time.
    QString text = "h";
    int whole = 0, elided = 0;
    while (five->fontMetrics().horizontalAdvance(text) < room + 40) {
        five->setFullText(text);
        const QString shown = five->text();
        EXPECT_LE(TextReach(*five, shown), room) << text.toStdString();
        if (shown == text) {
            ++whole;
        } else {
            ++elided;
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(text.endsWith(shown.mid(shown.indexOf(QChar(0x2026)) + 1)));
        }
        text += QChar(static_cast<char16_t>('a' + text.size() % 26));
    }
    EXPECT_GT(whole, 3);
    EXPECT_GT(elided, 3);
}

// Every control of the tool panel lies inside the part of the window between the bars.
::testing::AssertionResult PanelControlsShow(Form1& window) {
    QWidget* panel = Find(window, "PicTool");
    const int top = window.menuBar()->height() +
                    (window.toolbar()->isHidden() ? 0 : window.toolbar()->height());
    const int bottom =
        window.statusBar()->isHidden() ? window.height() : window.statusBar()->geometry().top();
    for (QWidget* control : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect at(control->mapTo(&window, QPoint()), control->size());
        if (at.top() < top || at.bottom() >= bottom || at.right() >= window.width())
            return ::testing::AssertionFailure()
                   << control->objectName().toStdString() << " at " << at.top() << ".."
                   << at.bottom() << " outside " << top << ".." << bottom - 1;
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowHolds, ShowingABarGrowsTheWindowToKeepThePanelsControlsAndHidingItGivesItBack) {
    enum Toggle { Toolbar, StatusBar };
    const std::vector<std::vector<Toggle>> sequences = {
        {Toolbar, Toolbar},
        {Toolbar, StatusBar, StatusBar, Toolbar},
        {StatusBar, Toolbar, StatusBar, Toolbar},
        {Toolbar, StatusBar, Toolbar, StatusBar},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        test::TestWindow w;
        Form1& window = *w;
        QApplication::processEvents();
        const QSize start = window.size();
        ASSERT_TRUE(PanelControlsShow(window));
        for (std::size_t i = 0; i < sequences[s].size(); ++i) {
            test::Action(window, sequences[s][i] == Toolbar ? "mntbar" : "mnstatus")->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(PanelControlsShow(window)) << "sequence " << s << ", step " << i;
            EXPECT_EQ(window.width(), start.width());
        }
        EXPECT_EQ(window.size(), start) << "sequence " << s << ": all the height given back";
    }
    // With the design size's inner height the toolbar and the status bar leave the panel less
    // than its controls need: the window grows.
    test::TestWindow w;
    const int before = w->height();
    test::Action(*w, "mntbar")->trigger();
    EXPECT_GT(w->height(), before);
}

TEST(WindowHolds, ATallWindowKeepsItsHeightAndTheLeastSizeHoldsThePanel) {
    test::TestWindow w;
    Form1& window = *w;
    window.resize(700, 600);
    QApplication::processEvents();
    test::Action(window, "mntbar")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(700, 600));
    test::Action(window, "mntbar")->trigger();
    EXPECT_EQ(window.size(), QSize(700, 600));

    for (const bool toolbar : {false, true}) {
        if (toolbar) test::Action(window, "mntbar")->trigger();
        window.resize(50, 50);
        QApplication::processEvents();
        EXPECT_TRUE(PanelControlsShow(window)) << (toolbar ? "with" : "without") << " toolbar";
        EXPECT_GE(window.width(), window.menuBar()->sizeHint().width());
        EXPECT_GE(window.width(), window.statusBar()->minimumSizeHint().width());
    }
}

}  // namespace
}  // namespace tessaro
