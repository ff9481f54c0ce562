/*
 * Finds a class file by name, reads its lines and parses its items, and hands the result out as a
 * shared read-only object. While a ClassFilesReadOnce lives, FindClassFile answers from a map of
 * what was read before; otherwise each call goes to the disk. The map lasts from the start of the
 * outermost scope to its end.
 */
#include "host/src/vessels/ClassFiles.h"

#include <unordered_map>

#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/TextFile.h"

namespace host::detail {

namespace {

using KeptFiles = std::unordered_map<std::string, std::shared_ptr<const ClassFile>>;

// The files read while a ClassFilesReadOnce lives, by class name as given; null when none does.
std::unique_ptr<KeptFiles>& Kept() {
    static std::unique_ptr<KeptFiles> kept;
    return kept;
}

int& Scopes() {
    static int scopes = 0;
    return scopes;
}

// The first folder that has the file decides: if Config/Vessels/ has it but it cannot be read, the
// answer is null and Config/ is not tried.
std::shared_ptr<const ClassFile> ReadClassFile(const std::string& className) {
    if (className.empty()) {
        return nullptr;
    }
    for (const char* folder : {"Config/Vessels/", "Config/"}) {
        std::string path = FindPath(folder + className + ".cfg");
        if (IsFile(path)) {
            std::vector<std::string> lines;
            std::string why;
            if (!ReadTextLines(path, lines, nullptr, &why)) {
                WriteLog("Host: class file " + path + " cannot be read: " + why);
                return nullptr;
            }
            auto file = std::make_shared<ClassFile>();
            file->path = path;
            file->text = std::make_shared<const ReadText>(std::move(lines));
            file->items = ReadClassItems(*file->text, path);
            return file;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const ClassFile> FindClassFile(const std::string& className) {
    auto& kept = Kept();
    if (!kept) {
        return ReadClassFile(className);
    }
    auto found = kept->find(className);
    if (found != kept->end()) {
        return found->second;
    }
    std::shared_ptr<const ClassFile> file = ReadClassFile(className);
    // A null is kept too, so a class without a file is searched for once per scope.
    kept->emplace(className, file);
    return file;
}

ClassFilesReadOnce::ClassFilesReadOnce() {
    if (Scopes()++ == 0) {
        Kept() = std::make_unique<KeptFiles>();
    }
}

ClassFilesReadOnce::~ClassFilesReadOnce() {
    // Scopes may nest, so only the last one to end drops the map; files still held elsewhere live
    // on through their shared pointers.
    if (--Scopes() == 0) {
        Kept().reset();
    }
}

}  // namespace host::detail
