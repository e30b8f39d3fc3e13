#pragma once

#include <string>

#include "window/Services.h"

namespace tessaro {

// "&Guida": the help message about the filled shapes.
void ShowHelp(Services& services);

// "&Lumetra nel web" and a click on panel 5: the maker's web `address` in the user's browser;
// when nothing could open it, a box says so once the attempt has ended.
void OpenWebLink(Services& services, const std::string& address);

}  // namespace tessaro
