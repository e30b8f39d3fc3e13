/*
 * Decodes a record, rebuilds a document and history from it, encodes those and decodes again, so
 * that anything lost or altered on the way shows as a difference between the two works.
 */
#include "properties/RecordProperty.h"

#include "files/RecoveryRecord.h"

namespace tessaro {

std::string CheckRecordReadBack(std::span<const std::uint8_t> record) {
    const std::string machine = RecordMachine(record).value_or("");
    const RecordReading reading = DecodeRecord(record, machine);
    if (reading.outcome != RecordReading::Outcome::Work) return "";
    const RecordedWork& work = reading.work;
    // Equal to the size is allowed, meaning after the last entry: with 3 entries, 0 to 3 pass and
    // 4 fails.
    if (work.kept.editedAt > work.kept.entries.size())
        return "the edited image placed past the end";

    Document document(work.background);
    PutInto(work, document);
    History history;
    history.UndoList = work.undo;
    history.RedoList = work.redo;
    const RecordReading again =
        DecodeRecord(EncodeRecord(document, history, work.transparent, machine), machine);
    if (again.outcome != RecordReading::Outcome::Work) return "the work written whole is refused";
    if (again.work != work) return "the work written whole reads back otherwise";
    return "";
}

}  // namespace tessaro
