// The registry's list of live freight objects, with an index by vessel handle so that a lookup
// costs the same among a thousand freights as among one.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Orbitersdk.h"
#include "QernPluginFreight.h"

namespace QERN::internal {

// Entries in insertion order; the same pointer may stand more than once. The answer of a lookup
// is that of a walk from the front asking every entry its handle: the earliest entry whose handle
// equals the one asked for. The index holds what each entry answered when last asked, and a hit
// is asked again before it is given out; where that answer has changed, the whole list is asked
// afresh.
class RegisteredFreight {
public:
    // Appends FREIGHT; asks it nothing (it is still being constructed). It is asked its handle at
    // the next lookup, and at every lookup until it answers one.
    void Add(PluginFreight* freight);
    // Removes the first entry equal to FREIGHT, by pointer only: it runs from destructors, after
    // the derived parts are gone. A pointer not in the list changes nothing.
    void Remove(PluginFreight* freight);
    // The earliest entry whose handle is VESSEL (not null); null when none is.
    PluginFreight* Find(OBJHANDLE vessel);

private:
    using Seq = std::uint64_t;  // an entry's place in insertion order, never reused

    struct Entry {
        Seq seq;
        PluginFreight* freight;
        OBJHANDLE handle;  // its answer when last asked; null until it answers a vessel
        bool live;         // false once removed, until the list is compacted
    };

    struct Hit {
        Seq seq;
        PluginFreight* freight;
    };

    Entry* EntryAt(Seq seq);
    void AskUnbound();
    void Index(const Entry& entry);
    void Unindex(const Entry& entry);
    PluginFreight* AskEveryEntry(OBJHANDLE vessel);
    void Compact();

    std::vector<Entry> entries;  // by seq; removed entries stay until compacted
    size_t removed = 0;          // removed entries still in `entries`
    Seq nextSeq = 0;
    std::vector<Seq> unbound;  // entries that have answered no vessel yet, by seq
    // By handle, the entries that answered it, earliest first.
    std::unordered_map<OBJHANDLE, std::vector<Hit>> byHandle;
    // By pointer, its live entries, earliest first.
    std::unordered_map<PluginFreight*, std::vector<Seq>> byPointer;
};

}  // namespace QERN::internal
