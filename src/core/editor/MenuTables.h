#pragma once

#include <array>
#include <string_view>

#include "files/OpenCommands.h"
#include "history/ImageOperations.h"

namespace tessaro {

// One item of the "File" menu `mnuFile`, in its order. Keys are in Qt's portable text
// ("Ctrl+A"), empty for none.
struct FileMenuRow {
    const char* name;          // the item's object name
    std::string_view caption;  // empty: a separator
    std::string_view keys;
    // Null for a separator and for `mnuExit`, whose command is the window's: it closes.
    void (*command)(FileParts file);
    bool followsSave;  // enabled exactly when SaveItemsEnabled
};
extern const std::array<FileMenuRow, 8> kFileMenu;

// One item of the "Immagine" menu `mnimage`, `mnflip<operation>`: the rows in the order of
// their operations, 0 to 7, each running RunImageOperation with its own.
struct ImageMenuRow {
    ImageOperation operation;
    std::string_view caption;  // empty: a separator
    std::string_view keys;     // as FileMenuRow's
};
inline constexpr std::array kImageMenu{
    ImageMenuRow{kFlipHorizontal, "Flip orizzontale", "Ctrl+O"},
    ImageMenuRow{kFlipVertical, "Flip verticale", "Ctrl+V"},
    ImageMenuRow{kRotateRight, "Ruota destra", "Ctrl+R"},
    ImageMenuRow{kRotateLeft, "Ruota sinistra", "Ctrl+L"},
    ImageMenuRow{kFirstSeparator, "", ""},
    ImageMenuRow{kInvert, "Inverti", "Ctrl+I"},
    ImageMenuRow{kSecondSeparator, "", ""},
    ImageMenuRow{kClear, "Cancella", "Del"},
};

// What an item of the "Opzioni" and "?" menus runs: a command of the window's own, which the
// window gives the menus (its bars, the printer, the settings dialog, the help, the web link).
enum class WindowCommand {
    None,  // a separator
    ToggleGrid,
    ToggleToolbar,
    ToggleStatusBar,
    PrintGridSheet,
    Settings,
    Help,
    WebLink,
};

// One item of the "&Opzioni" menu `mnOpt` or the "&?" menu `mn_help`, in its order.
struct WindowMenuRow {
    const char* name;          // the item's object name
    std::string_view caption;  // empty: a separator
    std::string_view keys;     // as FileMenuRow's
    WindowCommand command;
    bool checkable;  // checked while its grid or bar shows
};
inline constexpr std::array kOptionsMenu{
    WindowMenuRow{"mnuGrid", "&Griglia", "Ctrl+G", WindowCommand::ToggleGrid, true},
    WindowMenuRow{"mntbar", "ToolBar", "", WindowCommand::ToggleToolbar, true},
    WindowMenuRow{"mnstatus", "StatusBar", "", WindowCommand::ToggleStatusBar, true},
    WindowMenuRow{"sep0", "", "", WindowCommand::None, false},
    WindowMenuRow{"mnugriglia", "&Stampa una griglia vuota di 32 x 32 quadretti", "",
                  WindowCommand::PrintGridSheet, false},
    WindowMenuRow{"sep1", "", "", WindowCommand::None, false},
    WindowMenuRow{"mnSet", "Setting...", "", WindowCommand::Settings, false},
};
inline constexpr std::array kHelpMenu{
    WindowMenuRow{"mnhelp", "&Guida", "", WindowCommand::Help, false},
    WindowMenuRow{"sep3", "", "", WindowCommand::None, false},
    WindowMenuRow{"mnGo", "&Lumetra nel web", "", WindowCommand::WebLink, false},
};

}  // namespace tessaro
