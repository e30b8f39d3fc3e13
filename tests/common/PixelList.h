#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "document/Colour.h"
#include "window/LoadedPicture.h"

namespace tessaro::test {

// A picture written as text by the fixture scripts: its width and height, then one pixel per
// token, top row first: RRGGBB in hexadecimal, or "none" where the picture leaves it transparent.
inline LoadedPicture ReadPixelList(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    LoadedPicture picture;
    in >> picture.width >> picture.height;
    std::string token;
    while (in >> token) {
        const long rgb = std::strtol(token.c_str(), nullptr, 16);
        picture.pixels.push_back(
            token == "none" ? kNoColour : Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    return picture;
}

}  // namespace tessaro::test
