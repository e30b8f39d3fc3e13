#pragma once

#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "editor/Face.h"
#include "editor/Overlays.h"
#include "editor/Services.h"
#include "settings/Settings.h"

namespace tessaro {

// The editing state owned by the main window `Form1`, free of any toolkit. Commands of each
// subsystem are free functions acting on it; what they show goes through `face`, what they
// ask of the platform through `services`.
struct Editor {
    Editor(Settings& settings, Face& face, Services& services);
    // The document tells this editor's face of its changes: not to be copied.
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Settings& settings;
    Face& face;
    Services& services;

    IconDocument picReal;
    int CurrentTool = 0;  // 0 pencil, 1 line, 2 rectangle, 3 oval, 4 fill, 5 eraser
    Colour LeftColor = kBlack;
    Colour RightColor = kWhite;
    float StartX = 0;  // unit depends on the tool
    float StartY = 0;
    bool Drawing = false;
    bool Modified = false;
    std::string FileName;
    bool ShowGrid = true;
    bool ViewReady = false;

    // Edit history: snapshots of the committed picture, oldest first.
    std::vector<Picture> UndoList;
    std::vector<Picture> RedoList;
    bool cmdUndoEnabled = false;
    bool CmdRedoEnabled = false;
    // The shift buffer: a copy of the image as last repainted or restored.
    Image32 PicW;

    // The colour pictures being adapted show where they leave pixels transparent: the
    // transparent colour as it stood at startup.
    Colour PicTestBackColor = Rgb(85, 106, 142);

    // The colours the wells `PicMouse(0)` and `PicMouse(1)` show.
    Colour PicMouse[2] = {kBlack, kWhite};
    Overlays view;
};

}  // namespace tessaro
