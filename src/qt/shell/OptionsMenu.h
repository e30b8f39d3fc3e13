#pragma once

#include <functional>
#include <string>

#include "window/Services.h"
#include "window/ViewState.h"

class QAction;
class QMenuBar;
class QWidget;

namespace tessaro {

// What the "&Opzioni" menu acts on besides the view.
struct OptionsMenuTargets {
    std::function<QWidget*()> toolbar;  // "ToolBar" shows or hides it; made at the first call
    QWidget* statusBar;                 // "StatusBar" shows or hides it
    std::function<void()> relayout;     // after either toggle
    std::function<void()> print;        // the empty grid sheet
    std::function<void()> settings;     // the settings dialog
};

// The "&Opzioni" menu `mnOpt`, an item for each row of kOptionsMenu. Returns the grid item
// `mnuGrid`, whose check mark the caller sets from `ShowGrid` once the options are read.
QAction* AddOptionsMenu(QMenuBar* bar, ViewParts view, OptionsMenuTargets targets);

// The "&?" menu `mn_help`, an item for each row of kHelpMenu: the help message and the web link
// to `webAddress`.
void AddHelpMenu(QMenuBar* bar, Services& services, const std::string& webAddress);

}  // namespace tessaro
