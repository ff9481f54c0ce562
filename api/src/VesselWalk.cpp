#include "VesselWalk.h"

#include <cstring>

namespace QERN::internal {

namespace {

const char kCargoClassPrefix[] = "QERN";

}  // namespace

bool HasCargoClass(VESSEL* vessel) {
    const char* className = vessel->GetClassNameA();
    return className != nullptr &&
           std::strncmp(className, kCargoClassPrefix, sizeof kCargoClassPrefix - 1) == 0;
}

double EdgeDistance(VESSEL* from, VESSEL* vessel) {
    VECTOR3 relative;
    vessel->GetRelativePos(from->GetHandle(), relative);
    return length(relative) - vessel->GetSize();
}

bool HangsFromNothing(VESSEL* vessel, ATTACHMENTHANDLE point) {
    return point == nullptr || vessel->GetAttachmentStatus(point) == nullptr;
}

}  // namespace QERN::internal
