#include "common/GroundPose.h"

#include <cmath>

namespace QERN::internal {

namespace {

const double kHalfPi = 1.5707963267948966;
const double kPi = 3.141592653589793;

}  // namespace

MATRIX3 GetRotationMatrix(double ax, double ay, double az) {
    const double cx = std::cos(ax), sx = std::sin(ax);
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    return _M(cy * cz, -cy * sz, sy,                                     //
              sx * sy * cz + cx * sz, cx * cz - sx * sy * sz, -sx * cy,  //
              sx * sz - cx * sy * cz, cx * sy * sz + sx * cz, cx * cy);
}

void SetGroundRotation(VESSELSTATUS2* status, double height) {
    if (status == nullptr) {
        return;
    }
    const double lng = status->surf_lng;
    const double lat = status->surf_lat;
    const double hdg = status->surf_hdg;

    // Surface frame at (lng, lat), turned to the heading, then the vessel's up axis raised from
    // the frame's z axis to its y axis.
    const MATRIX3 a = GetRotationMatrix(0, kHalfPi - lng, 0);
    const MATRIX3 b = GetRotationMatrix(-lat, 0, 0);
    const MATRIX3 c = GetRotationMatrix(0, 0, hdg + kPi);
    const MATRIX3 d = GetRotationMatrix(kHalfPi, 0, 0);
    const MATRIX3 p = mul(mul(mul(a, b), c), d);

    status->arot.x = std::atan2(p.m23, p.m33);
    // Rounding can carry |P13| just past 1 near the poles, where asin would give NaN.
    status->arot.y = -std::asin(std::fmax(-1.0, std::fmin(1.0, p.m13)));
    status->arot.z = std::atan2(p.m12, p.m11);
    status->vrot.x = height;
}

}  // namespace QERN::internal
