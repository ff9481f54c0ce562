// One FreeType library instance, owned: the font and shape renderers each hold one.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sim {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    // Null when FreeType could not start (out of memory).
    FT_Library Get() const { return library; }

private:
    FT_Library library = nullptr;
};

}  // namespace sim
