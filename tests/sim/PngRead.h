// Reads a PNG file back for the picture tests, through libpng.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows from the top

    Rgb At(int x, int y) const;
    // How many pixels of the box from (x0, y0) up to (not including) (x1, y1) satisfy `test`;
    // the box is cut at the picture's edges.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
};

// False when the file is missing or not a PNG.
bool ReadPng(const std::string& path, Picture& picture);
