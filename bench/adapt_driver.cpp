// Adapts one picture file the way Tessaro does and writes the result: LoadPictureFile for the
// icon's samples, the nearest-neighbour stretch into 32 x 32, a 32 x 32 bitmap file.
// Usage: adapt_driver PICTURE OUT.bmp. Exits 1 with the loader's message when it fails.
#include <cstdio>

#include "document/Colour.h"
#include "files/Adapt.h"
#include "files/BmpCodec.h"
#include "platform/PictureLoader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OUT.bmp\n", argv[0]);
        return 2;
    }
    const tessaro::PictureLoad load =
        tessaro::LoadPictureFile(argv[1], tessaro::PictureUse::IconSamples);
    if (!load.picture) {
        std::fprintf(stderr, "%s\n", load.error.c_str());
        return 1;
    }
    const auto bmp = tessaro::EncodeBmp24(tessaro::StretchToIcon(*load.picture, tessaro::kWhite));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(bmp.data(), 1, bmp.size(), out) != bmp.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
