// The sound kit module: one instance per vessel that remembers which wave file each identifier
// holds and reports every sound it plays to the host as "sound ID FILE".
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "Orbitersdk.h"
#include "XRSound.h"
#include "host/Control.h"

namespace {

// Kit paths are written for Windows: backslashes separate folders.
bool FileExists(const char* path) {
    std::string mapped(path);
    for (char& c : mapped) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::error_code error;
    return std::filesystem::is_regular_file(mapped, error);
}

class KitInstance final : public XRSound {
public:
    bool IsKitLoaded() const override { return true; }

    bool LoadWav(const int soundID, const char* pSoundFilename, const PlaybackType) override {
        if (pSoundFilename == nullptr || !FileExists(pSoundFilename)) {
            files.erase(soundID);
            return false;
        }
        files[soundID] = pSoundFilename;
        return true;
    }

    bool PlayWav(const int soundID, const bool, const float) override {
        auto found = files.find(soundID);
        if (found == files.end()) {
            return false;
        }
        host::PostEvent("sound " + std::to_string(soundID) + " " + found->second);
        return true;
    }

private:
    std::map<int, std::string> files;
};

}  // namespace

DLLCLBK XRSound* CreateInstanceVessel(VESSEL*) {
    return new KitInstance();
}

DLLCLBK void DestroyInstance(XRSound* instance) {
    delete static_cast<KitInstance*>(instance);
}
