/*
 * Builds the main window and stands between the editor and the widgets. User actions go inwards:
 * the mask well, the tool buttons and pointer moves over bare surfaces call editor commands.
 * Results come back through the Face overrides, which pass them on to the view, the preview, the
 * wells and the status panels. The constructor makes the widgets first and only then sets
 * ViewReady and asks for the first refresh, because those overrides use the widget pointers
 * without a null check.
 */
#include "shell/Form1.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>

#include "shell/ArtworkQt.h"
#include "shell/PaletteWidget.h"
#include "shell/PreviewWidget.h"
#include "shell/QtColour.h"
#include "shell/WellWidget.h"
#include "tools/Palette.h"
#include "tools/ToolSelection.h"
#include "tools/ToolTable.h"
#include "tools/ViewCommands.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

constexpr int kToolPanelWidth = 175;

// A plain child widget does not paint its Window colour unless autoFillBackground is on, so the
// palette change alone would not show.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// The editor receives this window as its Face while all the widget pointers are still null, so its
// constructor must not call back into the drawing overrides.
Form1::Form1() : m_services(this), m_editor(m_settings, *this, m_services) {
    setObjectName("Form1");
    setWindowTitle("Tessaro");
    // Makes the grid colour follow the initial transparent colour before anything is drawn with
    // it.
    SetGridColor(m_settings, m_settings.TransparentColor);

    m_body = new QWidget(this);
    m_body->setObjectName("FormBody");
    SetBackground(m_body, QColor(128, 128, 128));
    m_body->setMouseTracking(true);
    m_body->installEventFilter(this);
    setCentralWidget(m_body);

    m_view = new PicContainer(m_editor, m_body);
    m_view->setCursor(CursorNamed("Matita"));
    buildToolPanel();

    auto* bar = statusBar();
    bar->setObjectName("StatBar");
    // A width of 0 marks the panel that stretches: the first four are fixed at 50, 50, 100 and 120
    // pixels, and the fifth takes the remaining room.
    const int widths[] = {50, 50, 100, 120, 0};
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QString("Panel%1").arg(i + 1));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[i] > 0) m_panels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_panels[i], widths[i] > 0 ? 0 : 1);
    }

    showWell(0, m_editor.PicMouse[0]);
    showWell(1, m_editor.PicMouse[1]);
    showWell(2, m_settings.TransparentColor);

    resize(518, 369);
    layoutWindow();
    // Raised once the view, tool panel, wells and status panels exist, and before RefreshView, so
    // the first refresh finds it set.
    m_editor.ViewReady = true;
    setPanelText(3, "Nuova icona");
    RefreshView(m_editor);
}

// The members, the editor among them, are destroyed before the QWidget base deletes the child
// widgets, so a child's destructor must not use the editor.
Form1::~Form1() = default;

void Form1::buildToolPanel() {
    m_toolPanel = new QWidget(m_body);
    m_toolPanel->setObjectName("PicTool");
    SetBackground(m_toolPanel, palette().color(QPalette::Button));
    m_toolPanel->setMouseTracking(true);
    m_toolPanel->installEventFilter(this);

    auto* palette16 = new PaletteWidget(m_editor, m_toolPanel);
    palette16->setGeometry(7, 10, 162, 42);

    const char* wellNames[] = {"PicMouse0", "PicMouse1", "picMask"};
    const int wellLeft[] = {72, 104, 140};
    for (int i = 0; i < 3; ++i) {
        m_wells[i] = new WellWidget(wellNames[i], m_toolPanel);
        m_wells[i]->setGeometry(wellLeft[i], 65, 25, 25);
    }
    m_wells[2]->setToolTip("Colore trasparente");
    m_wells[2]->setCursor(CursorNamed("Point"));
    // Of the three wells only this one gets a press handler here.
    m_wells[2]->onPress = [this](int button) { MaskPress(m_editor, button); };

    // A button group is exclusive by default, so checking one tool unchecks the others. The id
    // given to each button is also its index in kToolTable, ToolPixmap and SelectTool, and the
    // four must stay in step.
    auto* group = new QButtonGroup(m_toolPanel);
    const QCursor finger = CursorNamed("Indice");
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(m_toolPanel);
        button->setObjectName(QString("OptTool%1").arg(i));
        button->setCheckable(true);
        button->setIcon(ToolPixmap(i));
        button->setIconSize(QSize(24, 24));
        // The tooltip is passed with its length, so it needs no terminating zero.
        button->setToolTip(
            QString::fromUtf8(kToolTable[static_cast<std::size_t>(i)].tooltip.data(),
                              kToolTable[static_cast<std::size_t>(i)].tooltip.size()));
        button->setCursor(finger);
        // Buttons 35 pixels high at steps of 40 leave gaps of 5; their tops run from 89 to 289.
        button->setGeometry(22, 89 + 40 * i, 35, 35);
        group->addButton(button, i);
        m_tools[static_cast<std::size_t>(i)] = button;
    }
    // Checking a button from code does not emit idClicked, so this shows the first tool as chosen
    // without running SelectTool.
    m_tools[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int i) { SelectTool(m_editor, i); });

    m_preview = new PreviewWidget(m_editor.picReal, m_toolPanel);
    m_preview->move(107, 154);
}

// Puts the tool panel along the right edge and gives the view the largest square that fits beside
// it with margins of 10. A body of 518 x 340 gives min(320, 323), a view of 320 x 320, with the
// panel starting at x = 343. A minimized window keeps its geometry.
void Form1::layoutWindow() {
    if (isMinimized()) return;
    const int panelHeight = m_body->height();
    m_toolPanel->setGeometry(m_body->width() - kToolPanelWidth, 0, kToolPanelWidth, panelHeight);
    // The body lies between the bars already, so only the margins come off.
    const int available = std::min(m_body->height() - 20, m_body->width() - 20 - kToolPanelWidth);
    // In a body too small for the margins and the panel, the view keeps its previous geometry.
    if (available < 0) return;
    m_view->setGeometry(10, 10, available, available);
}

// Watches the body and the tool panel without consuming anything: each event still goes on to the
// base class. A resize of the body lays the window out again.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) layoutWindow();
    if ((watched == m_body || watched == m_toolPanel) && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        auto* surface = static_cast<QWidget*>(watched);
        // A move that a child ignores is passed up to its parent and arrives here too, so childAt
        // tells bare surface from a spot covered by a child.
        if (!surface->childAt(move->position().toPoint())) BarePointerMove(m_editor);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Panels are numbered from 1, so panel 3 is m_panels[2]; numbers outside 1 to 5 are ignored.
void Form1::setPanelText(int panel, const std::string& text) {
    if (panel >= 1 && panel <= 5) m_panels[panel - 1]->setText(QString::fromStdString(text));
}

void Form1::paintView(const Image32& image, bool grid, Colour gridColour) {
    m_view->paintView(image, grid, gridColour);
    m_preview->update();
}

void Form1::paintViewSquare(float left, float top, float right, float bottom, Colour colour) {
    m_view->paintSquare(left, top, right, bottom, colour);
}

// update() only schedules a paint, so several changes before the event loop runs again cost one
// repaint.
void Form1::imageChanged() {
    m_preview->update();
}

void Form1::overlaysChanged() {
    m_view->update();
}

void Form1::setViewCursor(const std::string& name) {
    m_view->setCursor(CursorNamed(name));
}

void Form1::focusView() {
    m_view->setFocus(Qt::OtherFocusReason);
}

// Wells 0 and 1 show the PicMouse colours and well 2 the transparent one; other indices are
// ignored.
void Form1::showWell(int well, Colour colour) {
    if (well >= 0 && well < 3) m_wells[static_cast<std::size_t>(well)]->setColour(colour);
}

}  // namespace tessaro
