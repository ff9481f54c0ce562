#include "sim/script/VesselLine.h"

#include <cmath>
#include <cstdio>

namespace sim {

namespace {

const double kPi = 3.14159265358979323846;

// Beyond this a double is a whole number, which rounding to a few decimals leaves as it is (and
// scaling it for the rounding would overflow near the limits of a double).
const double kWhole = 4503599627370496.0;  // 2^52

// Room for the 309 digits of the largest double and its decimals.
const int kNumberRoom = 400;

std::string Printf(const char* format, double value) {
    char buffer[kNumberRoom];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Rounds first, so that 359.996 degrees reads 0.00 and not 360.00. "-0.000" reads 0.000. A value
// that is not finite (a difference of two places near the limits of a double) is out of the
// range a double holds, and says so.
std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "out-of-range";
    }
    double rounded = value;
    if (std::fabs(value) < kWhole) {
        const double scale = std::pow(10.0, decimals);
        rounded = std::round(value * scale) / scale;
    }
    if (rounded == 0) {
        rounded = 0;
    }
    char buffer[kNumberRoom];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

std::string HeadingDegrees(double radians) {
    // fmod keeps the sign of its first argument, so -90 degrees stay -90 here and become 270 in
    // the next step.
    double degrees = std::fmod(radians * 180.0 / kPi, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    // Catches what would round up to a full turn. A heading of -0.001 degrees has just become
    // 359.999, which rounds to 36000 hundredths and so reads 0.00.
    if (std::round(degrees * 100.0) >= 36000.0) {
        degrees = 0;
    }
    return Fixed(degrees, 2);
}

}  // namespace

std::string FormatVesselLine(int index, const host::VesselInfo& info, const VECTOR3& position) {
    std::string line = "vessel " + std::to_string(index) + ' ' + info.name + ' ' + info.className +
                       (info.landed ? " landed" : " flying");
    // The "-" keeps the field from being empty for a vessel without a parent.
    line += " parent=" + (info.parent.empty() ? std::string("-") : info.parent);
    line += " mass=" + Printf("%g", info.mass);
    line +=
        " pos=" + Fixed(position.x, 3) + ',' + Fixed(position.y, 3) + ',' + Fixed(position.z, 3);
    line += " hdg=" + HeadingDegrees(info.heading);
    line += " alt=" + Fixed(info.altitude, 3);
    return line;
}

namespace {

std::string Triple(const VECTOR3& v, int decimals) {
    return Fixed(v.x, decimals) + ',' + Fixed(v.y, decimals) + ',' + Fixed(v.z, decimals);
}

}  // namespace

std::string FormatStateLine(const std::string& name, const VesselMotion& m) {
    std::string line = "state " + name + (m.landed ? " landed" : " flying");
    line += " vel=" + Triple(m.groundVelocity, 3);
    line += " avel=" + Triple(m.angularVelocity, 5);
    line += " pitch=" + Fixed(m.pitch * 180.0 / kPi, 2);
    line += " bank=" + Fixed(m.bank * 180.0 / kPi, 2);
    line += " airspeed=" + Fixed(m.airspeed, 3);
    line += " dynp=" + Fixed(m.dynPressure, 3);
    return line;
}

}  // namespace sim
