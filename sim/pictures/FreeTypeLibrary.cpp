/*
 * Starts FreeType on construction and ends it on destruction, unless the start failed.
 */
#include "sim/pictures/FreeTypeLibrary.h"

namespace sim {

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
}

}  // namespace sim
