// The cargo module's own version, read by every vessel cargo API at construction.
#include <string.h>

#include "Orbitersdk.h"

// A new heap block per call; the caller releases it with free.
DLLCLBK char* GetQERNVersion() {
    return strdup("2.0.3");
}
