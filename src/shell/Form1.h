/*
 * Declares the window that owns the settings, the services and the editor and acts as the editor's
 * Face. The inheritance from Face is private, so other code cannot call the drawing overrides on a
 * Form1; the editor can, through the reference handed over in the constructor.
 */
#pragma once

#include <QMainWindow>
#include <array>

#include "editor/Editor.h"
#include "settings/Settings.h"
#include "shell/QtServices.h"

class QLabel;
class QToolButton;

namespace tessaro {

class PicContainer;
class PreviewWidget;
class WellWidget;

// The main window: hosts the editing view and the tool panel `PicTool`, owns the editor and
// renders what it says.
class Form1 : public QMainWindow, private Face {
    Q_OBJECT
  public:
    Form1();
    ~Form1() override;

    Editor& editor() { return m_editor; }
    PicContainer* view() const { return m_view; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolPanel();
    void layoutWindow();

    void setPanelText(int panel, const std::string& text) override;
    void paintView(const Image32& image, bool grid, Colour gridColour) override;
    void paintViewSquare(float left, float top, float right, float bottom, Colour colour) override;
    void imageChanged() override;
    void overlaysChanged() override;
    void setViewCursor(const std::string& name) override;
    void focusView() override;
    void showWell(int well, Colour colour) override;

    // The order of these three matters: members are built in declaration order, and the editor's
    // constructor is given the settings and the services.
    Settings m_settings;
    QtServices m_services;
    Editor m_editor;

    // The widgets belong to their Qt parents, which delete them; these pointers are only for
    // access.
    QWidget* m_body = nullptr;
    QWidget* m_toolPanel = nullptr;
    PicContainer* m_view = nullptr;
    PreviewWidget* m_preview = nullptr;
    std::array<WellWidget*, 3> m_wells{};
    std::array<QToolButton*, 6> m_tools{};
    std::array<QLabel*, 5> m_panels{};
};

}  // namespace tessaro
