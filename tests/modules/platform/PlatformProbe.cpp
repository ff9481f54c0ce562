// Exports one C function with a known answer, so a test can tell it found the right symbol.
#if defined(_WIN32)
#define PROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PROBE_EXPORT int PlatformProbeAnswer() {
    return 4711;
}
