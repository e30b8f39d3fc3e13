/*
 * Holds a web address constant and two commands that return without effect.
 */
#include "shell/AuxiliaryCommands.h"

namespace tessaro {

const char* const kMakerWebAddress = "https://tessaro.example/";

void ShowHelp(Editor&) {}

void OpenWebLink(Editor&) {}

}  // namespace tessaro
