#pragma once

#include "document/Settings.h"

namespace tessaro {

class WRini;

// The four persisted options, section "Option": Trasparente, SfondoBMP, Griglia, LivelliUndo.
// A missing key, or a value that doesn't read as a number of its width, takes the key's default.
void ReadOptions(WRini& ini, Settings& settings, bool& showGrid);

// Writes the four keys in that order, as decimal text ("-1" or "0" for the grid), to the file
// in one write.
void WriteOptions(WRini& ini, const Settings& settings, bool showGrid);

}  // namespace tessaro
