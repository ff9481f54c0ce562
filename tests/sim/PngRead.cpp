/*
 * Decodes a PNG into packed 8-bit RGB through libpng's simplified API, then lets tests look up
 * single pixels or count those that pass a predicate.
 */
#include "tests/sim/PngRead.h"

#include <png.h>

#include <algorithm>
#include <cstring>

Rgb Picture::At(int x, int y) const {
    // Neither coordinate is checked here, so callers keep inside the picture, as Count does by
    // clamping. With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

int Picture::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            count += test(At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // With no background colour passed below, libpng composes transparent pixels onto what the
    // buffer already holds, so the zeros turn them black.
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}
