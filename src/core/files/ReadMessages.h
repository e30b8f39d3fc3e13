#pragma once

namespace tessaro {

// What the user is told when a picture or icon file can't be read: Italian, one sentence each,
// shared by every reader that meets the case.
inline constexpr const char* kFileMissing = "Il file non esiste.";
inline constexpr const char* kFileUnreadable = "Impossibile leggere il file.";
inline constexpr const char* kFileEmpty = "Il file è vuoto.";
inline constexpr const char* kFileDamaged = "Il file è danneggiato o incompleto.";
inline constexpr const char* kNotAPicture = "Il file non contiene un'immagine valida.";
inline constexpr const char* kPictureTooLarge = "L'immagine è troppo grande.";
inline constexpr const char* kNotAnIcon = "Il file non è un'icona valida.";
inline constexpr const char* kIconUnsupported = "Il formato di questa icona non è supportato.";
inline constexpr const char* kIconTooLarge =
    "L'icona è troppo grande: il massimo è 256 x 256 pixel.";

}  // namespace tessaro
