#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Settings.h"
#include "editor/Editor.h"
#include "editor/WindowLayout.h"
#include "shell/QtServices.h"
#include "tools/ToolTable.h"

class QAction;
class QLabel;
class QToolBar;
class QToolButton;

namespace tessaro {

class PicContainer;
class RecoveryLog;
class PreviewWidget;
class ToolPanel;
class WellWidget;
class WRini;

// Where the INI file may live: beside the program, else in the user's configuration folder;
// the folder of the recovery records ("" keeps none); and the maker's web address
// (MakerWebAddressFor the running program's folder), which panel 5 shows and the link opens.
struct StartupPaths {
    QString programFolder;
    QString userFolder;
    QString stateFolder;
    std::string webAddress = {};
};

// The main window: hosts the editing view and the tool panel `PicTool`, owns the editor and
// renders what it says.
class Form1 : public QMainWindow, private Face {
    Q_OBJECT
  public:
    explicit Form1(StartupPaths paths);
    ~Form1() override;

    // The startup sequence after the single-instance check, `commandLine` the program's
    // arguments joined by blanks. False when the program must end without showing the
    // window (a file of a type it can't open); otherwise the caller shows the window.
    bool load(const std::string& commandLine = "");
    // The desktop session ends: close without asking, still writing the options. During
    // startup's load of the command line's file, its open box closes and startup ends the
    // program as that box's path does.
    void endSession();

    Editor& editor() { return m_editor; }
    PicContainer* view() const { return m_view; }
    // The toolbar `Toolbar`, hidden until "ToolBar" shows it.
    QToolBar* toolbar();

  signals:
    // A click on the status panel tagged "sito".
    void webLinkRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolPanel();
    void buildStatusBar();
    void setCursors();
    void flattenBorders();
    // Offers back a record of unsaved work left by a Tessaro that no longer runs, then keeps
    // this one's record up to date.
    void startRecord();
    void layoutWindow();
    // The least inner height that shows every control of the tool panel with the bars shown.
    int leastHeight() const;
    // The body's minimum size: the tool panel's controls and the widest bar.
    void holdPanel();
    // The design size as the outer size with `frame`, centred on the screen.
    void placeWindow(FrameMargins frame);
    // Once the window manager's frame is first known, places the window again with it.
    void fitFrame();
    // After "ToolBar" or "StatusBar": grows the window to hold the panel, or gives it back.
    void barToggled();

    void setPanelText(Panel panel, const std::string& text) override;
    // The view and the preview are told of their changes themselves.
    ViewSink& viewSink() override;
    PreviewSink& previewSink() override;
    void setViewCursor(const CursorArt& cursor) override;
    void focusView() override;
    void showWell(Well well, Colour colour) override;
    void committedPictureChanged() override;
    void showHistoryButtons(bool undo, bool redo) override;

    StartupPaths m_paths;
    Settings m_optionsRecord;  // held for the editor: read and written as m_editor.settings only
    QtServices m_services;
    Editor m_editor;
    std::unique_ptr<WRini> m_ini;
    std::unique_ptr<RecoveryLog> m_recovery;
    std::vector<std::string> m_restoredSaves;  // put back by the start, told before the record
    bool m_sessionEnding = false;
    bool m_loading = false;  // startup asks about a record or takes in the command line's file
    bool m_frameFitted = false;
    int m_grown = 0;     // pixels the bars' toggles added to the window's height
    int m_grownTo = -1;  // the height they left it at

    QWidget* m_body = nullptr;
    ToolPanel* m_toolPanel = nullptr;
    PicContainer* m_view = nullptr;
    PreviewWidget* m_preview = nullptr;
    QWidget* m_palette = nullptr;
    std::array<WellWidget*, 3> m_wells{};
    std::array<QToolButton*, 4> m_shifts{};
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    QAction* m_undoKeys = nullptr;  // Ctrl+Z
    QAction* m_redoKeys = nullptr;  // Ctrl+Y, Ctrl+Shift+Z
    std::array<QLabel*, 5> m_panels{};
    QToolBar* m_toolbar = nullptr;
    QAction* m_gridItem = nullptr;
    // The menus' items that follow whether the document has a committed picture.
    std::vector<std::function<void()>> m_followPicture;
};

}  // namespace tessaro
