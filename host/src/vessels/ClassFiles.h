// Host-internal: vessel class files, found as the simulator finds them and, while a scenario
// loads, read once per class.
#pragma once

#include <memory>
#include <string>

#include "host/src/files/ReadText.h"
#include "host/src/vessels/ClassItems.h"

namespace host::detail {

struct ClassFile {
    std::string path;
    std::shared_ptr<const ReadText> text;  // its lines, cut as file lines are, and its items
    ClassItems items;                      // those the host reads itself
};

// The class file of CLASSNAME: Config/Vessels/<class>.cfg, or Config/<class>.cfg when that is
// missing (either slash, any case, as on Windows); null when neither exists or reads.
std::shared_ptr<const ClassFile> FindClassFile(const std::string& className);

// While an object of this type lives, each class file is found and read once and kept: a
// scenario of many vessels of a few classes reads a few files.
class ClassFilesReadOnce {
public:
    ClassFilesReadOnce();
    ~ClassFilesReadOnce();
    ClassFilesReadOnce(const ClassFilesReadOnce&) = delete;
    ClassFilesReadOnce& operator=(const ClassFilesReadOnce&) = delete;
};

}  // namespace host::detail
