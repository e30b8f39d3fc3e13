#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "tools/ViewUnits.h"
#include "window/Face.h"
#include "window/PreviewSink.h"
#include "window/Services.h"
#include "window/ViewSink.h"
#include "window/ViewState.h"

namespace tessaro::test {

// Records what the editor tells the window, its view and its preview. Told of a repaint or a
// square, it reads what the view shows from `shown`, when set, as the view does when it paints.
struct RecordingFace : Face, ViewSink, PreviewSink {
    struct Square {
        float left, top, right, bottom;
        Colour colour;
    };

    const ShownPicture* shown = nullptr;
    std::string panels[6];
    int repaints = 0;
    Image32 lastRepaint;
    bool lastGrid = false;
    std::vector<Square> squares;
    std::string cursor;
    int focusCount = 0;
    Colour wells[3] = {kNoColour, kNoColour, kNoColour};
    bool undoEnabled = false;
    bool redoEnabled = false;
    int committedChanges = 0;
    int imageChanges = 0;
    // The areas of each overlaysChanged call, in order.
    std::vector<std::vector<UnitRect>> overlayChanges;

    void setPanelText(Panel panel, const std::string& text) override {
        panels[static_cast<int>(panel)] = text;
    }
    ViewSink& viewSink() override { return *this; }
    PreviewSink& previewSink() override { return *this; }
    void pictureChanged() override {
        ++repaints;
        if (!shown) return;
        lastRepaint = shown->image;
        lastGrid = shown->grid;
    }
    void squarePainted(const UnitRect& a) override {
        const Colour colour =
            shown && !shown->squares.empty() ? shown->squares.back().colour : kNoColour;
        squares.push_back({a.left, a.top, a.right, a.bottom, colour});
    }
    void imageChanged() override { ++imageChanges; }
    void overlaysChanged(const std::vector<UnitRect>& areas) override {
        overlayChanges.push_back(areas);
    }
    void setViewCursor(const CursorArt& art) override { cursor = art.name; }
    void focusView() override { ++focusCount; }
    void showWell(Well well, Colour colour) override { wells[static_cast<int>(well)] = colour; }
    void committedPictureChanged() override { ++committedChanges; }
    void showHistoryButtons(bool undo, bool redo) override {
        undoEnabled = undo;
        redoEnabled = redo;
    }
};

// Answers questions from a queue and records every call.
struct ScriptedServices : Services {
    struct Call {
        std::string what;
        std::string text;
        std::string title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        FileDialogSpec spec;  // as the dialog received it
    };
    // What the person does in the next file dialog: "" cancels.
    struct DialogAnswer {
        std::string path;
        std::int16_t filterIndex = 1;
    };

    std::deque<Answer> answers;
    std::deque<DialogAnswer> dialogAnswers;
    // What loadPicture gives for a path, whatever the use (recorded as the call's text);
    // any other path fails as an unreadable file.
    std::map<std::string, PictureLoad> pictures;
    // What the next colour choosers answer (kNoColour cancels).
    std::deque<Colour> colours;
    // The callbacks of the openers started by openUrl, in order: a test ends an opener by
    // calling its callback.
    std::vector<std::function<void(bool opened)>> openers;
    std::vector<Call> calls;

    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::string fileDialog(FileDialogSpec& spec, bool open) override;
    PictureLoad loadPicture(const std::string& path, PictureUse use) override;
    Colour pickColour(Colour initial) override;
    void openUrl(const std::string& address, std::function<void(bool opened)> done) override;
    void setPointer(Pointer pointer) override;
    void pendingEvents() override;

    // The `what` of every call, in order.
    std::vector<std::string> trace() const;
    // The message boxes shown.
    std::vector<Call> boxes() const;
};

// An editor as startup leaves it: grid on, view ready, blank document in the transparent colour.
struct EditorFixture {
    Settings settings;
    RecordingFace face;
    ScriptedServices services;
    Editor editor{settings, face, services};

    EditorFixture() {
        editor.viewState.ViewReady = true;
        face.shown = &editor.viewState.shown;
    }

    Colour px(int x, int y) const { return editor.document.picReal.pixel(x, y); }
};

}  // namespace tessaro::test
