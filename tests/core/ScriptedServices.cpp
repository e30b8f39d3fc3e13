/*
 * Stands in for the user and the system in tests: each call is recorded in order, and the replies
 * come from queues or a table that the test fills beforehand. Questions, file dialogs and colour
 * choosers take the front of their own queue and throw when it is empty, so an unplanned prompt
 * fails the test instead of blocking it. Tests then read the record through trace() and boxes().
 */
#include <stdexcept>

#include "core/Doubles.h"

namespace tessaro::test {

Services::Answer ScriptedServices::messageBox(const std::string& text, Buttons buttons, Icon icon,
                                              const std::string& title) {
    calls.push_back({"messageBox", text, title, buttons, icon, {}});
    // A box with only an OK button uses up no answer, so tests queue replies just for real
    // questions.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) throw std::logic_error("unexpected question: " + text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ScriptedServices::fileDialog(FileDialogSpec& spec, bool open) {
    // Recorded before the answer changes FilterIndex below, so the record shows the spec as the
    // caller filled it in.
    calls.push_back({open ? "openDialog" : "saveDialog", "", "", Buttons::Ok, Icon::None, spec});
    if (dialogAnswers.empty()) throw std::logic_error("unexpected file dialog: " + spec.Filter);
    const DialogAnswer answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    spec.FilterIndex = answer.filterIndex;
    return answer.path;
}

PictureLoad ScriptedServices::loadPicture(const std::string& path, PictureUse use) {
    calls.push_back({"loadPicture",
                     path,
                     use == PictureUse::Whole         ? "whole"
                     : use == PictureUse::IconSamples ? "samples"
                                                      : "corner",
                     Buttons::Ok,
                     Icon::None,
                     {}});
    // Looking up leaves the table as it is, so a path can be loaded repeatedly. An unknown path
    // gives a load error, not an exception.
    const auto found = pictures.find(path);
    if (found != pictures.end()) return found->second;
    return {std::nullopt, "Impossibile leggere il file.", {}};
}

Colour ScriptedServices::pickColour(Colour initial) {
    calls.push_back({"pickColour", GetRgb(initial), "", Buttons::Ok, Icon::None, {}});
    if (colours.empty()) throw std::logic_error("unexpected colour chooser");
    const Colour answer = colours.front();
    colours.pop_front();
    return answer;
}

void ScriptedServices::openUrl(const std::string& address, std::function<void(bool opened)> done) {
    calls.push_back({"openUrl", address, "", Buttons::Ok, Icon::None, {}});
    // The callback is kept and not run here, so a test can decide when the opening finishes and
    // with what result.
    openers.push_back(std::move(done));
}

void ScriptedServices::setPointer(Pointer pointer) {
    calls.push_back({pointer == Pointer::Busy ? "busyPointer" : "normalPointer",
                     "",
                     "",
                     Buttons::Ok,
                     Icon::None,
                     {}});
}

void ScriptedServices::pendingEvents() {
    calls.push_back({"pendingEvents", "", "", Buttons::Ok, Icon::None, {}});
}

std::vector<std::string> ScriptedServices::trace() const {
    std::vector<std::string> whats;
    for (const Call& call : calls)
        whats.push_back(call.what);
    return whats;
}

// Returns copies in the order shown, which stay valid when the test clears the record.
std::vector<ScriptedServices::Call> ScriptedServices::boxes() const {
    std::vector<Call> shown;
    for (const Call& call : calls)
        if (call.what == "messageBox") shown.push_back(call);
    return shown;
}

}  // namespace tessaro::test
