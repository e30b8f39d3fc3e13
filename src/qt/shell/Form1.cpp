#include "shell/Form1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "dialogs/FrmSetting.h"
#include "editor/AuxiliaryCommands.h"
#include "editor/Lifecycle.h"
#include "editor/ToolbarDispatch.h"
#include "editor/WindowLayout.h"
#include "files/OpenCommands.h"
#include "history/History.h"
#include "history/ImageOperations.h"
#include "platform/FlatBorder.h"
#include "platform/PrintSheet.h"
#include "platform/QtColour.h"
#include "settings/Options.h"
#include "settings/WRini.h"
#include "shell/ArtworkQt.h"
#include "shell/ElidedLabel.h"
#include "shell/FileMenu.h"
#include "shell/FlatButton.h"
#include "shell/ImageMenu.h"
#include "shell/OptionsMenu.h"
#include "shell/PaletteWidget.h"
#include "shell/PreviewWidget.h"
#include "shell/ToolPanel.h"
#include "shell/WellWidget.h"
#include "tools/Palette.h"
#include "tools/ToolSelection.h"
#include "tools/ToolTable.h"
#include "tools/ViewCommands.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

constexpr int kToolPanelWidth = 175;
constexpr int kStatusBarHeight = 20;
constexpr int kToolbarHeight = 28;

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QToolButton* PanelButton(QWidget* panel, const char* name, QRect geometry) {
    auto* button = new FlatButton(panel);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

Form1::Form1(StartupPaths paths)
    : m_paths(std::move(paths)), m_services(this), m_editor(m_settings, *this, m_services) {
    setObjectName("Form1");
    setWindowTitle("Tessaro");
    setWindowIcon(WindowIcon());

    m_body = new QWidget(this);
    m_body->setObjectName("FormBody");
    SetBackground(m_body, QColor(128, 128, 128));
    m_body->setMouseTracking(true);
    m_body->installEventFilter(this);
    setCentralWidget(m_body);

    m_view = new PicContainer(m_editor, m_body);
    m_view->onDrop = [this](const std::vector<std::string>& paths) { DropFiles(m_editor, paths); };
    m_followPicture.push_back(AddFileMenu(menuBar(), m_editor, [this] { close(); }));
    m_gridItem = AddOptionsMenu(
        menuBar(), m_editor,
        {[this] { return toolbar(); }, statusBar(),
         [this] {
             // The body takes its new height now, not at the next pass.
             layout()->activate();
             layoutWindow();
         },
         [this] { PrintGridSheet(this); }, [this] { ShowSettings(m_editor, this); }});
    m_followPicture.push_back(AddImageMenu(menuBar(), m_editor));
    AddHelpMenu(menuBar(), m_services);
    connect(this, &Form1::webLinkRequested, this, [this] { OpenWebLink(m_editor.services); });
    buildToolPanel();
    buildStatusBar();
}

Form1::~Form1() = default;

void Form1::buildToolPanel() {
    m_toolPanel = new ToolPanel(m_body);
    m_toolPanel->installEventFilter(this);
    m_toolPanel->resize(kToolPanelWidth, 0);

    m_palette = new PaletteWidget(m_editor.paint, m_editor.face, m_toolPanel);
    m_palette->setGeometry(7, 10, 162, 42);

    const char* wellNames[] = {"PicMouse0", "PicMouse1", "picMask"};
    const int wellLeft[] = {72, 104, 140};
    for (int i = 0; i < 3; ++i) {
        m_wells[i] = new WellWidget(wellNames[i], m_toolPanel);
        m_wells[i]->setGeometry(wellLeft[i], 65, 25, 25);
    }
    m_wells[2]->setToolTip("Colore trasparente");
    m_wells[2]->onPress = [this](int button) {
        MaskPress(m_editor.paint, m_settings, m_editor.face, button);
    };

    auto* group = new QButtonGroup(m_toolPanel);
    for (int i = 0; i < kToolCount; ++i) {
        const ToolRow& tool = kToolTable[static_cast<std::size_t>(i)];
        auto* button = PanelButton(m_toolPanel, qPrintable(QString("OptTool%1").arg(i)),
                                   QRect(22, 89 + 40 * i, 35, 35));
        button->setCheckable(true);
        button->setIcon(ButtonPixmap(*tool.picture));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(QString::fromUtf8(tool.tooltip.data(), tool.tooltip.size()));
        group->addButton(button, i);
        m_tools[static_cast<std::size_t>(i)] = button;
    }
    m_tools[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int i) { SelectTool(m_editor.paint, m_settings, m_editor.face, i); });

    const struct {
        const char* name;
        QRect geometry;
        Qt::ArrowType arrow;
        Shift shift;
    } shifts[] = {
        {"CmdAlto", {111, 126, 23, 21}, Qt::UpArrow, Shift::Up},
        {"CmdSx", {80, 156, 21, 23}, Qt::LeftArrow, Shift::Left},
        {"cmdDx", {144, 156, 21, 23}, Qt::RightArrow, Shift::Right},
        {"CmdBasso", {111, 192, 23, 21}, Qt::DownArrow, Shift::Down},
    };
    for (int i = 0; i < 4; ++i) {
        m_shifts[static_cast<std::size_t>(i)] =
            PanelButton(m_toolPanel, shifts[i].name, shifts[i].geometry);
        m_shifts[static_cast<std::size_t>(i)]->setArrowType(shifts[i].arrow);
        connect(m_shifts[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, shift = shifts[i].shift] { ShiftCommand(m_editor, shift); });
    }

    auto* frame = new PreviewFrame(m_toolPanel);
    frame->setGeometry(104, 151, 38, 38);
    m_preview = new PreviewWidget(m_editor.document, m_settings, m_toolPanel);
    m_preview->move(107, 154);

    m_undo = PanelButton(m_toolPanel, "cmdUndo", QRect(103, 249, 35, 35));
    m_undo->setToolTip("Undo");
    m_undo->setIcon(ButtonPixmap(UndoPicture()));
    m_redo = PanelButton(m_toolPanel, "CmdRedo", QRect(103, 288, 35, 35));
    m_redo->setToolTip("Redo");
    m_redo->setIcon(ButtonPixmap(RedoPicture()));
    for (QToolButton* button : {m_undo, m_redo}) {
        button->setIconSize(QSize(24, 24));
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setEnabled(false);
    }
    connect(m_undo, &QToolButton::clicked, this, [this] { Undo(m_editor); });
    connect(m_redo, &QToolButton::clicked, this, [this] { Redo(m_editor); });
}

QToolBar* Form1::toolbar() {
    if (m_toolbar) return m_toolbar;
    // Hidden at every start: made when first asked for, which keeps the start cheap.
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar");
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setFixedHeight(kToolbarHeight);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->toggleViewAction()->setVisible(false);
    for (int i = 0; i < 9; ++i) {
        QAction* button = m_toolbar->addAction(ToolbarPixmap(i), QString());
        button->setProperty("tag", QString(kToolbarTags[i]));
        button->setToolTip(QString());
        connect(button, &QAction::triggered, this,
                [this, tag = std::string(kToolbarTags[i])] { ToolbarCommand(m_editor, tag); });
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_toolbar->hide();
    return m_toolbar;
}

void Form1::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName("StatBar");
    bar->setFixedHeight(kStatusBarHeight);
    const int widths[] = {50, 50, 100, 120, 0};
    const char* tags[] = {"", "", "", "nome", "sito"};
    for (int i = 0; i < 5; ++i) {
        // Panel 5 holds the web address, which may be longer than the room it has.
        auto* panel = i == 4 ? new ElidedLabel(bar) : new QLabel(bar);
        panel->setObjectName(QString("Panel%1").arg(i + 1));
        panel->setProperty("tag", QString(tags[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(80);
        panel->installEventFilter(this);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        m_panels[static_cast<std::size_t>(i)] = panel;
    }
    m_panels[2]->setText("Nuova icona");
    static_cast<ElidedLabel*>(m_panels[4])->setFullText(kMakerWebAddress);
}

void Form1::setCursors() {
    m_palette->setCursor(CursorNamed("Point"));
    m_undo->setCursor(CursorNamed("Indice"));
    m_wells[2]->setCursor(CursorNamed("Point"));
    m_view->setCursor(CursorNamed("Matita"));
    for (QToolButton* tool : m_tools)
        tool->setCursor(CursorNamed("Indice"));
}

void Form1::flattenBorders() {
    for (QToolButton* button : {m_undo, m_redo})
        FlatBorder(button);
    for (QToolButton* button : m_shifts)
        FlatBorder(button);
    for (QToolButton* button : m_tools)
        FlatBorder(button);
    FlatBorder(m_palette);
    for (WellWidget* well : m_wells)
        FlatBorder(well);
}

bool Form1::load(const std::string& commandLine) {
    m_ini = std::make_unique<WRini>(m_paths.programFolder.toStdString(),
                                    m_paths.userFolder.toStdString());
    ReadOptions(*m_ini, m_settings, m_editor.viewState.ShowGrid);
    m_gridItem->setChecked(m_editor.viewState.ShowGrid);
    InitialColours(m_editor);
    setCursors();
    m_view->setGeometry(10, 10, 360, 360);
    m_toolPanel->resize(kToolPanelWidth, m_toolPanel->height());
    resize(518, 369);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    layoutWindow();
    ViewReadyAndBlank(m_editor);
    RefreshView(m_editor);
    m_loading = true;
    const bool goOn = OpenCommandLine(m_editor, commandLine);
    m_loading = false;
    // An unsupported file ends the program at once, options untouched, session end or not.
    if (!goOn) return false;
    if (m_sessionEnding) {
        // The session ended while a box of the command line's load was open: a normal exit.
        close();
        return false;
    }
    flattenBorders();
    return true;
}

void Form1::endSession() {
    m_sessionEnding = true;
    if (!m_loading) {
        close();
        return;
    }
    // Startup's load may have a box open, or open one yet: each closes as its own button would
    // close it, and startup ends the program once that box's path is done.
    auto* closer = new QTimer(this);
    connect(closer, &QTimer::timeout, this, [this, closer] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        if (!m_loading) closer->deleteLater();
    });
    closer->start(10);
}

void Form1::closeEvent(QCloseEvent* event) {
    const CloseReason reason = m_sessionEnding ? CloseReason::SessionEnd : CloseReason::User;
    if (!MayClose(m_editor, reason)) {
        m_sessionEnding = false;
        event->ignore();
        return;
    }
    event->accept();
    if (m_ini) {
        Unload(m_settings, m_editor.viewState, m_editor.history, *m_ini);
        m_ini.reset();
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void Form1::layoutWindow() {
    if (isMinimized()) return;
    // The client area lies below the menu bar; the body fills it between the bars.
    const int statusHeight = statusBar()->isHidden() ? 0 : statusBar()->height();
    const int toolbarHeight = !m_toolbar || m_toolbar->isHidden() ? 0 : m_toolbar->height();
    m_toolPanel->setGeometry(m_body->width() - kToolPanelWidth, 0, kToolPanelWidth,
                             m_body->height());
    const auto place = PlaceView(m_body->width(), toolbarHeight + m_body->height() + statusHeight,
                                 statusHeight, toolbarHeight, kToolPanelWidth);
    if (!place) return;
    m_view->setGeometry(place->left, place->top - toolbarHeight, place->side, place->side);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) layoutWindow();
    if ((watched == m_body || watched == m_toolPanel) && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        auto* surface = static_cast<QWidget*>(watched);
        if (!surface->childAt(move->position().toPoint()))
            BarePointerMove(m_editor.paint, m_editor.face);
    }
    if (event->type() == QEvent::MouseButtonPress && watched->property("tag") == "sito")
        emit webLinkRequested();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::setPanelText(Panel which, const std::string& text) {
    const int panel = static_cast<int>(which);
    if (panel == 5)
        static_cast<ElidedLabel*>(m_panels[4])->setFullText(QString::fromStdString(text));
    else if (panel >= 1 && panel < 5)
        m_panels[static_cast<std::size_t>(panel - 1)]->setText(QString::fromStdString(text));
}

void Form1::paintView(const Image32& image, bool grid, Colour gridColour) {
    m_view->paintView(image, grid, gridColour);
    m_preview->update();
}

void Form1::paintViewSquare(float left, float top, float right, float bottom, Colour colour) {
    m_view->paintSquare(left, top, right, bottom, colour);
}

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

void Form1::showWell(Well which, Colour colour) {
    const int well = static_cast<int>(which);
    if (well >= 0 && well < 3) m_wells[static_cast<std::size_t>(well)]->setColour(colour);
}

void Form1::committedPictureChanged() {
    // Shortcuts then work exactly when their items would show enabled.
    for (const auto& follow : m_followPicture)
        follow();
}

void Form1::showHistoryButtons(bool undo, bool redo) {
    m_undo->setEnabled(undo);
    m_redo->setEnabled(redo);
}

}  // namespace tessaro
