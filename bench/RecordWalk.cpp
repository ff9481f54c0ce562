/*
 * Takes a snapshot of the host's vessels once, at construction, so that Walk touches only memory
 * and later changes to the vessels do not reach it.
 */
#include "bench/RecordWalk.h"

#include <new>

#include <benchmark/benchmark.h>

#include "host/src/world/World.h"

namespace bench {

namespace {

const size_t kRecordSize = sizeof(host::detail::VesselRecord);

}  // namespace

RecordWalk::RecordWalk() {
    static_assert(sizeof(Record) <= kRecordSize, "the host's record holds what is read");
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        // Raw storage larger than Record needs: only its start is constructed, the rest stays
        // uninitialized.
        void* block = ::operator new(kRecordSize);
        Record* record = new (block) Record{vessel->GetClassNameA(), {}};
        vessel->GetGlobalPos(record->pos);
        records.push_back(record);
    }
}

RecordWalk::~RecordWalk() {
    for (Record* record : records) {
        // Placement new leaves destruction to the caller: operator delete alone would leak
        // className's heap text.
        record->~Record();
        ::operator delete(record);
    }
}

void RecordWalk::Walk() const {
    for (size_t i = 0; i < records.size(); ++i) {
        const Record* record = records[i];
        const char* className = record->className.c_str();
        VECTOR3 position = record->pos;
        // Nothing else uses the two values, so without these calls the compiler could drop the
        // reads.
        benchmark::DoNotOptimize(className);
        benchmark::DoNotOptimize(position);
    }
}

}  // namespace bench
