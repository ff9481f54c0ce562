// SPDX-License-Identifier: MIT
// The sound kit as a vessel module uses it: XRSound, the kit object of one vessel, which loads wave
// files under numeric identifiers and plays them, and DynamicXRSound, the object that binds the
// kit's module at run time. Without the module every call does nothing and answers false.
#pragma once

#include "Orbitersdk.h"
#include "platform/Module.h"

class XRSound {
public:
    // How a sound is heard; kind 1 only inside the vessel.
    enum PlaybackType { InternalOnly = 1 };

    // The kit object of `vessel`, bound to the kit module when it is installed. The caller owns
    // it and deletes it, which releases the module.
    static XRSound* CreateInstance(VESSEL* vessel);

    virtual ~XRSound() {}

    // True when the kit module is bound.
    virtual bool IsKitLoaded() const = 0;

    // Loads a wave file (path relative to the working folder, backslashes as separators) under
    // `soundID`, replacing what the identifier held; false when the file does not exist.
    virtual bool LoadWav(const int soundID, const char* pSoundFilename,
                         const PlaybackType playbackType) = 0;

    // Plays the sound loaded under `soundID`; false when none is loaded there.
    virtual bool PlayWav(const int soundID, const bool bLoop = false,
                         const float volume = 1.0f) = 0;
};

// The client side of the kit: forwards every call to the per-vessel instance that the kit module
// "Modules\DynamicXRSound.dll" creates with its entry "CreateInstanceVessel" and ends with its
// entry "DestroyInstance".
class DynamicXRSound final : public XRSound {
public:
    explicit DynamicXRSound(VESSEL* vessel) {
        module = QERN::platform::LoadModule("Modules\\DynamicXRSound.dll");
        auto create = reinterpret_cast<CreateFunction>(
            QERN::platform::FindExport(module, "CreateInstanceVessel"));
        destroy = reinterpret_cast<DestroyFunction>(
            QERN::platform::FindExport(module, "DestroyInstance"));
        if (create != nullptr && destroy != nullptr) {
            instance = create(vessel);
        }
    }

    ~DynamicXRSound() override {
        if (instance != nullptr) {
            destroy(instance);
        }
        QERN::platform::ReleaseModule(module);
    }

    DynamicXRSound(const DynamicXRSound&) = delete;
    DynamicXRSound& operator=(const DynamicXRSound&) = delete;

    bool IsKitLoaded() const override { return instance != nullptr; }

    bool LoadWav(const int soundID, const char* pSoundFilename,
                 const PlaybackType playbackType) override {
        return instance != nullptr && instance->LoadWav(soundID, pSoundFilename, playbackType);
    }

    bool PlayWav(const int soundID, const bool bLoop = false, const float volume = 1.0f) override {
        return instance != nullptr && instance->PlayWav(soundID, bLoop, volume);
    }

private:
    using CreateFunction = XRSound* (*)(VESSEL*);
    using DestroyFunction = void (*)(XRSound*);

    QERN::platform::ModuleHandle module = nullptr;
    DestroyFunction destroy = nullptr;
    XRSound* instance = nullptr;
};

inline XRSound* XRSound::CreateInstance(VESSEL* vessel) {
    return new DynamicXRSound(vessel);
}
