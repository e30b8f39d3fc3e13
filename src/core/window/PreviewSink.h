#pragma once

namespace tessaro {

// What the actual-size preview `picReal` is told: the document's image may have changed (a
// cell painted, a fill, a repaint of the view). It reads the image itself, never writing it.
class PreviewSink {
  public:
    virtual ~PreviewSink() = default;
    virtual void imageChanged() = 0;
};

}  // namespace tessaro
