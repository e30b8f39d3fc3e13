#pragma once

#include "files/Services.h"

namespace tessaro {

// The maker's web address: status panel 5 shows it, the web link opens it.
extern const char* const kMakerWebAddress;

// "&Guida": the help message about the filled shapes.
void ShowHelp(Services& services);

// "&Lumetra nel web" and a click on panel 5: the maker's web address in the user's browser.
void OpenWebLink(Services& services);

}  // namespace tessaro
