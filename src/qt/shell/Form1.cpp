#include "shell/Form1.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <iterator>

#include "dialogs/FrmSetting.h"
#include "editor/AuxiliaryCommands.h"
#include "editor/Lifecycle.h"
#include "editor/Recovery.h"
#include "editor/ToolbarDispatch.h"
#include "editor/WindowLayout.h"
#include "files/OpenCommands.h"
#include "files/RecoveryLog.h"
#include "files/SaveJournal.h"
#include "history/History.h"
#include "history/ImageOperations.h"
#include "platform/FlatBorder.h"
#include "platform/PrintCommand.h"
#include "platform/QtColour.h"
#include "settings/Options.h"
#include "settings/WRini.h"
#include "shell/ArtworkQt.h"
#include "shell/ElidedLabel.h"
#include "shell/FileMenu.h"
#include "shell/ImageMenu.h"
#include "shell/OptionsMenu.h"
#include "shell/PaletteWidget.h"
#include "shell/PanelText.h"
#include "shell/PreviewWidget.h"
#include "shell/ToolPanel.h"
#include "shell/WellWidget.h"
#include "tools/Palette.h"
#include "tools/StrokeFrame.h"
#include "tools/ToolSelection.h"
#include "tools/ToolTable.h"
#include "tools/ViewCommands.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

constexpr int kToolPanelWidth = 175;
constexpr int kStatusBarHeight = 20;
// The row QStatusBar gives its panels in a bar of that height: 3 pixels above, 2 below.
constexpr int kStatusPanelHeight = kStatusBarHeight - 5;
constexpr int kToolbarHeight = 28;
// Panel 5 keeps what the other panels leave of the bar at the design size, down to this.
constexpr int kLeastAddressWidth = 24;

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// What assistive tools read for a control that shows no text.
void Describe(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

QToolButton* PanelButton(QWidget* panel, const char* name, QRect geometry) {
    auto* button = new FlatButton(panel);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QRect ToQRect(PanelRect place) {
    return {place.left, place.top, place.width, place.height};
}

}  // namespace

Form1::Form1(StartupPaths paths)
    : m_paths(std::move(paths)), m_services(this), m_editor(m_optionsRecord, *this, m_services) {
    setObjectName("Form1");
    setWindowTitle("Tessaro");
    setWindowIcon(WindowIcon());

    m_body = new QWidget(this);
    m_body->setObjectName("FormBody");
    SetBackground(m_body, QColor(128, 128, 128));
    m_body->setMouseTracking(true);
    m_body->installEventFilter(this);
    setCentralWidget(m_body);

    m_view = new PicContainer(m_editor.viewModel(), m_body);
    m_view->onPress = [this](int button, int modifiers, float x, float y) {
        ViewPress(m_editor.tools(), button, modifiers, x, y);
    };
    m_view->onMove = [this](int buttons, int modifiers, float x, float y) {
        ViewMove(m_editor.stroke(), buttons, modifiers, x, y);
    };
    m_view->onRelease = [this](int button, int modifiers, float x, float y) {
        ViewRelease(m_editor.stroke(), button, modifiers, x, y);
    };
    m_view->onLeave = [this] { HideMarker(m_editor.paint, m_editor.face); };
    m_view->onResize = [this] { RefreshView(m_editor.view()); };
    m_view->onDrop = [this](const std::vector<std::string>& files) {
        DropFiles(m_editor.file(), files);
    };
    m_followPicture.push_back(AddFileMenu(menuBar(), m_editor.file(), [this] { close(); }));
    m_gridItem = AddOptionsMenu(
        menuBar(), m_editor.view(),
        {[this] { return toolbar(); }, statusBar(), [this] { barToggled(); },
         [this] { PrintGridSheetCommand(this); }, [this] { ShowSettings(m_editor, this); }});
    m_followPicture.push_back(AddImageMenu(menuBar(), m_editor.edit()));
    AddHelpMenu(menuBar(), m_services, m_paths.webAddress);
    connect(this, &Form1::webLinkRequested, this,
            [this] { OpenWebLink(m_editor.services, m_paths.webAddress); });
    buildToolPanel();
    buildStatusBar();
}

Form1::~Form1() = default;

void Form1::buildToolPanel() {
    m_toolPanel = new ToolPanel(m_body);
    m_toolPanel->installEventFilter(this);
    m_toolPanel->resize(kToolPanelWidth, 0);

    m_palette = new PaletteWidget(m_editor.paint, m_editor.face, m_toolPanel);
    m_palette->setGeometry(ToQRect(kPalettePlace));

    const char* wellNames[] = {"PicMouse0", "PicMouse1", "picMask"};
    static_assert(std::size(kWellPlaces) == std::tuple_size_v<decltype(m_wells)>);
    for (std::size_t i = 0; i < m_wells.size(); ++i) {
        m_wells[i] = new WellWidget(wellNames[i], m_toolPanel);
        m_wells[i]->setGeometry(ToQRect(kWellPlaces[i]));
    }
    m_wells[2]->setToolTip("Colore trasparente");
    Describe(m_palette, "Tavolozza dei colori",
             QString::fromUtf8("I 16 colori: un clic con un tasto del mouse ne fa il suo colore"));
    Describe(m_wells[0], "Colore del tasto sinistro", "Il colore del tasto sinistro del mouse");
    Describe(m_wells[1], "Colore del tasto destro", "Il colore del tasto destro del mouse");
    Describe(m_wells[2], "Colore trasparente",
             QString::fromUtf8("Un clic dà il colore trasparente al tasto premuto"));
    m_wells[2]->onPress = [this](int button) {
        MaskPress(m_editor.paint, m_editor.settings, m_editor.face, button);
    };

    connect(m_toolPanel->tools(), &QButtonGroup::idClicked, this,
            [this](int i) { SelectTool(m_editor.paint, m_editor.settings, m_editor.face, i); });

    // The shift arrows in the order of their places in the layout: up, left, right, down.
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        Shift shift;
        const char* label;
        const char* description;
    } shifts[] = {
        {"CmdAlto", Qt::UpArrow, Shift::Up, "Sposta in alto",
         "Sposta l'icona di un pixel verso l'alto"},
        {"CmdSx", Qt::LeftArrow, Shift::Left, "Sposta a sinistra",
         "Sposta l'icona di un pixel a sinistra"},
        {"cmdDx", Qt::RightArrow, Shift::Right, "Sposta a destra",
         "Sposta l'icona di un pixel a destra"},
        {"CmdBasso", Qt::DownArrow, Shift::Down, "Sposta in basso",
         "Sposta l'icona di un pixel verso il basso"},
    };
    static_assert(sizeof shifts / sizeof *shifts == std::size(kShiftPlaces));
    static_assert(std::size(kShiftPlaces) == std::tuple_size_v<decltype(m_shifts)>);
    for (std::size_t i = 0; i < m_shifts.size(); ++i) {
        m_shifts[i] = PanelButton(m_toolPanel, shifts[i].name, ToQRect(kShiftPlaces[i]));
        m_shifts[i]->setArrowType(shifts[i].arrow);
        Describe(m_shifts[i], shifts[i].label, shifts[i].description);
        connect(m_shifts[i], &QToolButton::clicked, this,
                [this, shift = shifts[i].shift] { ShiftCommand(m_editor.edit(), shift); });
    }

    auto* frame = new PreviewFrame(m_toolPanel);
    frame->setGeometry(ToQRect(kPreviewFramePlace));
    m_preview = new PreviewWidget(m_editor.document, m_editor.settings, m_toolPanel);
    m_preview->setGeometry(ToQRect(kPreviewPlace));
    Describe(m_preview, "Anteprima a grandezza reale",
             "L'icona a grandezza reale: tenendo premuto un tasto diventa il puntatore");
    Describe(m_view, "Area di disegno", "L'icona ingrandita, 32 x 32 celle");

    m_undo = PanelButton(m_toolPanel, "cmdUndo", ToQRect(kUndoButtonPlace));
    m_undo->setToolTip("Undo");
    m_undo->setIcon(ButtonIcon(UndoPicture()));
    m_redo = PanelButton(m_toolPanel, "CmdRedo", ToQRect(kRedoButtonPlace));
    m_redo->setToolTip("Redo");
    m_redo->setIcon(ButtonIcon(RedoPicture()));
    for (QToolButton* button : {m_undo, m_redo}) {
        button->setIconSize(QSize(24, 24));
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setEnabled(false);
    }
    Describe(m_undo, "Annulla", "Annulla l'ultima modifica");
    Describe(m_redo, "Ripristina", "Ripristina la modifica annullata");
    connect(m_undo, &QToolButton::clicked, this, [this] { Undo(m_editor.edit()); });
    connect(m_redo, &QToolButton::clicked, this, [this] { Redo(m_editor.edit()); });

    // The keys of the two buttons: enabled exactly when the buttons are, and, as a click on a
    // button cannot, they do nothing while a stroke holds the mouse.
    m_undoKeys = new QAction(this);
    m_undoKeys->setObjectName("UndoKeys");
    m_undoKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoKeys = new QAction(this);
    m_redoKeys->setObjectName("RedoKeys");
    m_redoKeys->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* keys : {m_undoKeys, m_redoKeys}) {
        keys->setShortcutContext(Qt::WindowShortcut);
        keys->setEnabled(false);
        addAction(keys);
    }
    connect(m_undoKeys, &QAction::triggered, this, [this] {
        if (m_undo->isEnabled() && !m_editor.paint.Drawing) Undo(m_editor.edit());
    });
    connect(m_redoKeys, &QAction::triggered, this, [this] {
        if (m_redo->isEnabled() && !m_editor.paint.Drawing) Redo(m_editor.edit());
    });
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
    for (const ToolbarRow& row : kToolbar) {
        QAction* button = m_toolbar->addAction(ToolbarIcon(*row.picture), QString());
        button->setProperty("tag", QString::fromUtf8(row.tag.data(), row.tag.size()));
        button->setToolTip(QString());
        connect(button, &QAction::triggered, this,
                [this, command = row.command] { command(m_editor.file()); });
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_toolbar->hide();
    return m_toolbar;
}

void Form1::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName("StatBar");
    const int widths[] = {50, 50, 100, 120, 0};
    const char* tags[] = {"", "", "", "nome", "sito"};
    // Every text panels 1 to 3 can show, by the widest numbers they can hold in the bar's font:
    // a cell and a shape's size (1 to 32), the palette's colours, any colour under the pointer
    // (0 to 255 a channel). Panel 4 shows the design's file name whole and elides longer ones,
    // as panel 5 does its address.
    // A number's width is the sum of its digits' advances (figures are not kerned), so the ten
    // digits are measured once, not each of the 288 numbers shaped whole.
    const QFontMetrics metrics(bar->font());
    std::array<int, 10> digit{};
    for (int d = 0; d < 10; ++d)
        digit[static_cast<std::size_t>(d)] = metrics.horizontalAdvance(QChar(u'0' + d));
    const auto digits = [&digit](int n) {
        int width = 0;
        for (int rest = n;; rest /= 10) {
            width += digit[static_cast<std::size_t>(rest % 10)];
            if (rest < 10) return width;
        }
    };
    const auto widest = [&digits](int from, int to) {
        int best = from;
        for (int n = from; n <= to; ++n)
            if (digits(n) > digits(best)) best = n;
        return QString::number(best);
    };
    const QString cell = widest(1, kIconSize), channel = widest(0, 255);
    // The palette's "RGB(r,g,b)" differ in their digits alone: only those whose digits come
    // within two pixels of the widest are measured whole, in case of kerning.
    const auto paletteDigits = [&digits](Colour c) {
        const auto rgb = SplitRgb(c);
        return digits(rgb[0]) + digits(rgb[1]) + digits(rgb[2]);
    };
    int widestDigits = 0;
    for (const Colour c : kStandardColours)
        widestDigits = std::max(widestDigits, paletteDigits(c));
    QStringList palette;
    for (const Colour c : kStandardColours)
        if (paletteDigits(c) >= widestDigits - 2) palette << QString::fromStdString(GetRgb(c));
    const QStringList longest[] = {
        {" " + cell + "," + cell},
        QStringList{" " + cell + "x" + cell} + palette,
        {"RGB(" + channel + "," + channel + "," + channel + ")", "Trasparente", "Nuova icona"},
        {"disegno1.ico"}};
    int height = kStatusPanelHeight;
    for (int i = 0; i < 5; ++i) {
        // Panels 4 and 5 hold a file name and the web address, which may be longer than the
        // room they have.
        auto* panel = i >= 3 ? new ElidedLabel(bar) : new QLabel(bar);
        panel->setObjectName(QString("Panel%1").arg(i + 1));
        panel->setProperty("tag", QString(tags[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A panel of fixed width and height: a new text repaints it and leaves the bar's
        // layout alone. Panel 5 takes the rest of the bar.
        if (widths[i] > 0)
            panel->setFixedWidth(PanelWidthFor(*panel, widths[i], longest[i]));
        else
            panel->setMinimumWidth(kLeastAddressWidth);
        // As tall as the font's ascent and descent need inside the frame: underscores and the
        // tails of g, y and j show.
        height = std::max(height, panel->fontMetrics().height() + 2 * panel->frameWidth());
        panel->installEventFilter(this);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        m_panels[static_cast<std::size_t>(i)] = panel;
    }
    for (QLabel* panel : m_panels)
        panel->setFixedHeight(height);
    bar->setFixedHeight(height + kStatusBarHeight - kStatusPanelHeight);
    m_panels[2]->setText("Nuova icona");
    static_cast<ElidedLabel*>(m_panels[4])->setFullText(QString::fromStdString(m_paths.webAddress));
}

void Form1::setCursors() {
    // Each picture made once; the widgets share it.
    const QCursor point = CursorNamed("Point"), finger = CursorNamed("Indice");
    m_palette->setCursor(point);
    m_undo->setCursor(finger);
    m_wells[2]->setCursor(point);
    m_view->setCursor(CursorOf(*ToolAt(0).cursor));
    for (QAbstractButton* tool : m_toolPanel->tools()->buttons())
        tool->setCursor(finger);
}

void Form1::flattenBorders() {
    for (QToolButton* button : {m_undo, m_redo})
        FlatBorder(button);
    for (QToolButton* button : m_shifts)
        FlatBorder(button);
    for (QAbstractButton* button : m_toolPanel->tools()->buttons())
        FlatBorder(button);
    FlatBorder(m_palette);
    for (WellWidget* well : m_wells)
        FlatBorder(well);
}

bool Form1::load(const std::string& commandLine) {
    // This window's saves journal beside its records. A save in place cut short is put back
    // before anything is read, the options file too.
    const std::string stateFolder = m_paths.stateFolder.toStdString();
    m_editor.saving.journalFolder = stateFolder;
    m_restoredSaves = ReplaySaveJournal(stateFolder, MachineId());
    m_ini = std::make_unique<WRini>(m_paths.programFolder.toStdString(),
                                    m_paths.userFolder.toStdString(), m_editor.saving);
    ReadOptions(*m_ini, m_editor.settings, m_editor.viewState.ShowGrid);
    m_gridItem->setChecked(m_editor.viewState.ShowGrid);
    InitialColours(m_editor);
    setCursors();
    m_view->setGeometry(10, 10, 360, 360);
    m_toolPanel->resize(kToolPanelWidth, m_toolPanel->height());
    holdPanel();
    placeWindow({});
    layoutWindow();
    ViewReadyAndBlank(m_editor.edit());
    RefreshView(m_editor.view());
    m_loading = true;
    startRecord();
    // A session that ended during the record's question takes no file.
    const bool goOn = m_sessionEnding || OpenCommandLine(m_editor.file(), commandLine);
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

void Form1::startRecord() {
    TellRestoredSaves(m_editor.services, m_restoredSaves);
    m_recovery = std::make_unique<RecoveryLog>(m_paths.stateFolder.toStdString(), MachineId());
    OfferRecovery(m_editor, *m_recovery, [this] { return m_sessionEnding; });
    m_editor.history.journal = m_recovery.get();
    // Every change is on disk before the window waits for the next event: a kill loses nothing
    // finished.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                if (m_recovery)
                    m_recovery->update(m_editor.document, m_editor.history,
                                       m_editor.settings.TransparentColor, m_editor.paint.Drawing);
            });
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
    if (!MayClose(m_editor.save(), reason)) {
        m_sessionEnding = false;
        event->ignore();
        return;
    }
    event->accept();
    if (m_recovery) {
        m_editor.history.journal = nullptr;
        if (reason == CloseReason::SessionEnd) {
            // The unsaved work stays for the next start; a stroke under way is not finished.
            m_recovery->update(m_editor.document, m_editor.history,
                               m_editor.settings.TransparentColor, m_editor.paint.Drawing);
            m_recovery->keep();
        } else {
            m_recovery->remove();
        }
        m_recovery.reset();
    }
    if (m_ini) {
        Unload(m_editor.settings, m_editor.viewState, m_editor.history, *m_ini);
        m_ini.reset();
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int before = event->oldSize().height(), now = event->size().height();
    if (before >= 0 && now > before && now == minimumHeight()) {
        // Grown to the least size as a bar showed: given back when a bar hides.
        m_grown += now - before;
        m_grownTo = now;
    } else if (now != m_grownTo) {
        // A size of the user's own: what the bars grew is no longer to be given back.
        m_grown = 0;
    }
    layoutWindow();
    fitFrame();
}

void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitFrame();
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitFrame();
}

int Form1::leastHeight() const {
    const int statusHeight = statusBar()->isHidden() ? 0 : statusBar()->height();
    const int toolbarHeight = !m_toolbar || m_toolbar->isHidden() ? 0 : m_toolbar->height();
    return menuBar()->height() + toolbarHeight + PanelControlsBottom(kToolCount) + statusHeight;
}

void Form1::holdPanel() {
    const int toolbarWidth =
        !m_toolbar || m_toolbar->isHidden() ? 0 : m_toolbar->sizeHint().width();
    const int statusWidth = statusBar()->isHidden() ? 0 : statusBar()->minimumSizeHint().width();
    const Size least = LeastBody(
        kToolPanelWidth, std::max({menuBar()->sizeHint().width(), toolbarWidth, statusWidth}));
    m_body->setMinimumSize(least.width, least.height);
}

void Form1::placeWindow(FrameMargins frame) {
    layout()->activate();
    const Size least{minimumWidth(), std::max(minimumHeight(), leastHeight())};
    const QRect area = screen() ? screen()->geometry() : QRect(0, 0, 518, 369);
    const WindowPlace place =
        CentredWindow(frame, {518, 369}, least, area.x(), area.y(), area.width(), area.height());
    resize(place.inner.width, place.inner.height);
    move(place.x, place.y);
}

void Form1::fitFrame() {
    // Once the window manager's frame is known: the design size becomes the outer size.
    if (m_frameFitted || !isVisible() || !windowHandle()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    m_frameFitted = true;
    placeWindow({frame.left(), frame.top(), frame.right(), frame.bottom()});
}

void Form1::barToggled() {
    const HeightChange change = HeightAfterBarToggle(height(), leastHeight(), m_grown);
    holdPanel();
    // The body takes its new height now, not at the next pass.
    layout()->activate();
    m_grown = change.grown;
    m_grownTo = change.height;
    if (change.height != height()) resize(width(), change.height);
    layout()->activate();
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
    const QString shown = QString::fromStdString(text);
    if (panel == 5)
        static_cast<ElidedLabel*>(m_panels[4])->setFullText(shown);
    else if (panel == 4)  // the file name; its whole path in the tooltip
        static_cast<ElidedLabel*>(m_panels[3])
            ->setFullText(shown,
                          QFile::decodeName(QByteArray::fromStdString(m_editor.document.FileName)));
    else if (panel >= 1 && panel < 5 &&
             m_panels[static_cast<std::size_t>(panel - 1)]->text() != shown)
        m_panels[static_cast<std::size_t>(panel - 1)]->setText(shown);
}

ViewSink& Form1::viewSink() {
    return *m_view;
}

PreviewSink& Form1::previewSink() {
    return *m_preview;
}

void Form1::setViewCursor(const CursorArt& cursor) {
    m_view->setCursor(CursorOf(cursor));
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
    m_undoKeys->setEnabled(undo);
    m_redoKeys->setEnabled(redo);
}

}  // namespace tessaro
