// A module whose DllMain refuses to attach, as one whose set-up fails does. It writes each call's
// reason to refusing.log in the working folder, so a test can tell what the loader called.
#include <cstdio>

#if defined(_WIN32)
#define PROBE_EXPORT extern "C" __declspec(dllexport)
#define PROBE_API __stdcall
#else
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#define PROBE_API
#endif

PROBE_EXPORT int PROBE_API DllMain(void* /*module*/, unsigned reason, void* /*reserved*/) {
    if (FILE* f = std::fopen("refusing.log", "a")) {
        std::fprintf(f, "%s\n", reason == 1 ? "attach" : reason == 0 ? "detach" : "other");
        std::fclose(f);
    }
    return reason == 1 ? 0 : 1;
}
