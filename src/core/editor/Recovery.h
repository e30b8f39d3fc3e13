#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/RecoveryLog.h"

namespace tessaro {

struct Editor;
class Services;

// Startup, before the offer of a recovered record: tells of each file whose save in place was
// cut short and that the start put back (the paths ReplaySaveJournal gave), in a message box.
void TellRestoredSaves(Services& services, const std::vector<std::string>& paths);

// Startup, after the history's first entry and before the command line: when a Tessaro that no
// longer runs left unsaved work in its record, asks whether to bring it back. Yes restores the
// document and its history as they were, unsaved, recoloured to today's transparent colour, and
// makes the work this instance's own record; No removes that record. Records without unsaved
// work are removed without a question. When `sessionEnding` says so after the question, its
// answer is not taken and the record stays.
void OfferRecovery(Editor& editor, RecoveryLog& log, const std::function<bool()>& sessionEnding);

}  // namespace tessaro
