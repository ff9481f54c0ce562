// Vessel names that no vessel of the simulation bears yet.
#pragma once

#include <string>

namespace QERN::internal {

// Replaces `name` with the name followed directly by the smallest positive number (decimal, no
// separator) for which the host finds no vessel. The bare name is never tried.
void MakeUniqueName(std::string& name);

// MakeUniqueName on a copy of `name`, returned as a heap copy that the caller releases with
// free. A null name yields null.
char* NewUniqueName(const char* name);

}  // namespace QERN::internal
