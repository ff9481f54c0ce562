#include "KnownClasses.h"

#include <map>
#include <string_view>
#include <utility>

namespace cargo {

namespace {

// Looked up by the class name's characters, without a copy.
std::map<std::string, KnownClass, std::less<>>& Known() {
    static std::map<std::string, KnownClass, std::less<>> known;
    return known;
}

}  // namespace

const KnownClass& KnownClassOf(const char* className, FILEHANDLE cfg) {
    auto& known = Known();
    const std::string_view name(className);
    auto found = known.find(name);
    if (found == known.end()) {
        ItemReader items(cfg, std::string(name));
        KnownClass read{ReadCargoClass(items), items.Rejections()};
        found = known.emplace(std::string(name), std::move(read)).first;
    }
    return found->second;
}

void ForgetClasses() {
    Known().clear();
}

}  // namespace cargo
