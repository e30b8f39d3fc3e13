#include "editor/AuxiliaryCommands.h"

namespace tessaro {

void ShowHelp(Services& services) {
    // Four lines joined by CR LF, none after the last; the backslashes are part of the text.
    const std::string text =
        "Gli strumenti Cerchio e Quadrato possono disegnare un:\r\n"
        "cerchio\\ovale pieno o un quadrato\\rettangolo pieno\r\n"
        "premendo Control mentre si trascina la selezione.\r\n"
        "Il colore di riempimento sarà quello selezionato";
    services.messageBox(text, Services::Buttons::Ok, Services::Icon::Information, "");
}

void OpenWebLink(Services& services, const std::string& address) {
    services.openUrl(address, [&services](bool opened) {
        if (!opened)
            services.messageBox("Impossibile stabilire la comunicazione", Services::Buttons::Ok,
                                Services::Icon::Critical, "");
    });
}

}  // namespace tessaro
