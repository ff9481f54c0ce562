#include "CallLog.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

namespace test_calls {

void Record(const char* operation, const VESSEL& vessel) {
    Calls().push_back(std::string(operation) + " " + vessel.GetName());
}

}  // namespace test_calls

DLLCLBK int ApiTestOperationCount() {
    return static_cast<int>(Calls().size());
}

// The operation at `index` in call order; null past the last.
DLLCLBK const char* ApiTestOperation(int index) {
    return index >= 0 && index < ApiTestOperationCount() ? Calls()[index].c_str() : nullptr;
}

DLLCLBK void ApiTestClearOperations() {
    Calls().clear();
}
