/*
 * Every rebuild starts from the plain background and lays the committed picture's unmasked pixels
 * over it, so replacing either one discards edits not yet committed.
 */
#include "document/IconDocument.h"

namespace tessaro {

IconDocument::IconDocument(Colour background) : m_image(background), m_background(background) {}

void IconDocument::commit() {
    // takePicture() gives an empty mask, so pixels that were masked become opaque in whatever
    // colour they now show and no longer follow setBackground().
    m_committed = takePicture();
}

void IconDocument::setCommitted(std::optional<Picture> picture) {
    // Must precede clear(), which reads m_committed.
    m_committed = std::move(picture);
    clear();
}

void IconDocument::clear() {
    m_image.fill(m_background);
    if (!m_committed) return;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (!m_committed->masked(x, y)) m_image.setPixel(x, y, m_committed->image.pixel(x, y));
}

void IconDocument::recolour(Colour from, Colour to) {
    const auto swap = [from, to](Image32& image) {
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                if (image.pixel(x, y) == from) image.setPixel(x, y, to);
    };
    // Swapping in place instead of calling clear() keeps the pixels of an unfinished stroke.
    swap(m_image);
    if (m_committed) swap(m_committed->image);
    if (m_background == from) m_background = to;
}

void IconDocument::setBackground(Colour colour) {
    m_background = colour;
    clear();
}

}  // namespace tessaro
