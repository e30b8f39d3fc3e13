/*
 * Tells the user of interrupted saves and brings back unsaved work from the records of instances
 * that ended. OfferRecovery walks the orphan records, dropping those without unsaved work, and
 * asks about the others one at a time. A yes sends the work through Restore into the editor and
 * then into this instance's own log, and ends the walk.
 */
#include "editor/Recovery.h"

#include "editor/Editor.h"
#include "files/Paths.h"

namespace tessaro {
namespace {

constexpr char kQuestion[] =
    "Tessaro non è stato chiuso normalmente e c'è un disegno non salvato. Recuperarlo?";

void Restore(Editor& editor, const RecordedWork& work) {
    Document& document = editor.document;
    PutInto(work, document);
    document.Modified = true;
    // As applying the settings recolours: the history keeps what it recorded.
    const Colour now = editor.settings.TransparentColor;
    // Must precede the next line, which takes the working picture from picReal, so that both show
    // the colour in force.
    if (work.transparent != now) document.picReal.recolour(work.transparent, now);
    document.PicW = document.picReal.image();
    RestoreHistory(editor.edit(), work.undo, work.redo);
    editor.face.setPanelText(Panel::FileName,
                             document.FileName.empty() ? "" : SplitPath(document.FileName, 3));
    RefreshView(editor.view());
}

}  // namespace

void TellRestoredSaves(Services& services, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        services.messageBox(
            "Un salvataggio di " + path + " era stato interrotto: il file è tornato com'era prima.",
            Services::Buttons::Ok, Services::Icon::Information, "Tessaro");
}

void OfferRecovery(Editor& editor, RecoveryLog& log, const std::function<bool()>& sessionEnding) {
    for (OrphanRecord& orphan : log.orphans()) {
        if (!orphan.unsaved()) {
            orphan.remove();
            continue;
        }
        const Services::Answer answer = editor.services.messageBox(
            kQuestion, Services::Buttons::YesNo, Services::Icon::Question, "Tessaro");
        // Stands before the answer is read: anything but Yes removes the record, and a question
        // cut off by the session's end must not count as a refusal.
        if (sessionEnding && sessionEnding()) return;
        if (answer != Services::Answer::Yes) {
            orphan.remove();
            continue;
        }
        Restore(editor, orphan.work());
        log.rewrite();
        log.update(editor.document, editor.history, editor.settings.TransparentColor);
        // The old record goes only once the work is safe in this one's.
        if (!log.path().empty() && !log.broken()) orphan.remove();
        // The editor holds one document, so the orphans after this one are neither asked about nor
        // removed.
        return;
    }
}

}  // namespace tessaro
