// The baseline the bare walk of the host's vessel list is held to: the same reads (each vessel's
// class name and position) over records of the host's vessel record's size, each allocated on
// its own, walked through a list of pointers: what a walk costs with no interface in between.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace bench {

class RecordWalk {
public:
    // One record for every vessel of the host's list, with its class name and position.
    RecordWalk();
    ~RecordWalk();
    RecordWalk(const RecordWalk&) = delete;
    RecordWalk& operator=(const RecordWalk&) = delete;

    void Walk() const;

private:
    struct Record {
        std::string className;
        VECTOR3 pos;
    };
    std::vector<Record*> records;  // each at the start of a block of the host's record size
};

}  // namespace bench
