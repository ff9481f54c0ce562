// The cargo classes read so far: a class file is the same for every vessel of its class, so each
// is read and checked once, by the first vessel made of it.
#pragma once

#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "peers/cargo/CargoClass.h"

namespace cargo {

struct KnownClass {
    CargoClass cargoClass;
    std::vector<std::string> rejections;  // the log lines of the values refused, in item order
};

// The class CLASSNAME, read from CFG when it is not known yet.
KnownClass KnownClassOf(const char* className, FILEHANDLE cfg);

// Forgets every class: the module is unloaded, or the simulator's next session may read other
// class files.
void ForgetClasses();

}  // namespace cargo
