#pragma once

#include <optional>

#include "document/Picture.h"

namespace tessaro {

// The icon document `picReal`: the live image, the committed picture (none, or the
// last recorded state) and the background colour shown where no picture covers it.
// Between edits the committed picture equals the image; during a stroke the image runs
// ahead of it.
class IconDocument {
  public:
    explicit IconDocument(Colour background);

    const Image32& image() const { return m_image; }
    Image32& image() { return m_image; }
    Colour pixel(int x, int y) const { return m_image.pixel(x, y); }

    Colour background() const { return m_background; }
    const std::optional<Picture>& committed() const { return m_committed; }
    bool hasPicture() const { return m_committed.has_value(); }

    // The committed picture becomes a copy of the image.
    void commit();
    // Image := background, then `picture` over it (masked pixels keep the background);
    // the committed picture becomes `picture`.
    void setCommitted(std::optional<Picture> picture);
    // Image := background, then the committed picture, if any, over it.
    void clear();
    // Background := colour, and the image is rebuilt as by clear().
    void setBackground(Colour colour);
    // Every pixel of exactly `from` becomes `to`, in the image and in the committed picture
    // alike, and so does the background when it is `from`; masks stay as they are.
    void recolour(Colour from, Colour to);
    // The current image as a picture without mask.
    Picture takePicture() const { return Picture{m_image, {}}; }

  private:
    Image32 m_image;
    std::optional<Picture> m_committed;
    Colour m_background;
};

}  // namespace tessaro
