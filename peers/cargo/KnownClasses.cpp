#include "peers/cargo/KnownClasses.h"

#include <map>
#include <string_view>
#include <utility>

namespace cargo {

namespace {

// Set when the classes are destroyed: as the process ends, the host may end its session (and
// call ExitModule) after the module's own objects are gone.
bool knownGone = false;

struct Known {
    ~Known() { knownGone = true; }
    // Looked up by the class name's characters, without a copy.
    std::map<std::string, KnownClass, std::less<>> classes;
};

Known& TheKnown() {
    static Known known;
    return known;
}

KnownClass Read(std::string_view name, FILEHANDLE cfg) {
    ItemReader items(cfg, std::string(name));
    return KnownClass{ReadCargoClass(items), items.Rejections()};
}

}  // namespace

KnownClass KnownClassOf(const char* className, FILEHANDLE cfg) {
    const std::string_view name(className);
    if (knownGone) {
        return Read(name, cfg);
    }
    auto& known = TheKnown().classes;
    auto found = known.find(name);
    if (found == known.end()) {
        found = known.emplace(std::string(name), Read(name, cfg)).first;
    }
    return found->second;
}

void ForgetClasses() {
    if (!knownGone) {
        TheKnown().classes.clear();
    }
}

}  // namespace cargo
