/*
 * Encodes the canvas completely in memory and hands the bytes over in a single write, so a failed
 * encoding never touches the target. The folder is checked before either step.
 */
#include "sim/pictures/PngFile.h"

#include <png.h>

#include <cstring>
#include <filesystem>

#include "platform/WholeFile.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Runs libpng twice: the first pass only measures the size, the second fills the buffer.
bool Encode(const Canvas& canvas, std::string& bytes, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = PNG_FORMAT_RGB;
    // Rows are packed without padding, three bytes a pixel: 1024 pixels make 3072.
    const png_int_32 stride = canvas.Width() * 3;
    png_alloc_size_t size = 0;
    const void* pixels = canvas.Pixels().data();
    if (!png_image_write_get_memory_size(image, size, 0, pixels, stride, nullptr)) {
        error = image.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
        error = image.message;
        return false;
    }
    // The write sets `size` to the bytes really used.
    bytes.resize(size);
    return true;
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& path, std::string& error) {
    const std::string what = "cannot write the picture \"" + path + "\": ";
    const fs::path target(path);
    std::error_code ec;
    // A bare name such as "map.png" has an empty parent path, which stands for the current folder.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // With `ec` a failed query does not throw; it counts as no folder.
    if (!fs::is_directory(folder, ec)) {
        error = what + "no folder \"" + folder.string() + "\"";
        return false;
    }
    std::string bytes;
    std::string encoderError;
    if (!Encode(canvas, bytes, encoderError)) {
        error = what + encoderError;
        return false;
    }
    std::string reason;
    if (!QERN::platform::WriteFileWhole(path, bytes, reason)) {
        error = what + reason;
        return false;
    }
    return true;
}

}  // namespace sim
