/*
 * Keeps freight pointers in insertion order and finds the one that stands for a vessel, as a rule
 * through a map by handle. Adding only queues an entry; a lookup first asks the queued ones for
 * their handles, then asks its hit once more and makes the whole index again if the answer has
 * changed. Removal marks the entry dead, takes it out of the maps and leaves the list itself to a
 * later compaction.
 */
#include "registry/src/RegisteredFreight.h"

#include <algorithm>

namespace QERN::internal {

namespace {

// The list is compacted once removed entries outnumber the live ones (and are more than a few),
// so that removal stays constant in the mean.
constexpr size_t kFewRemoved = 16;

}  // namespace

void RegisteredFreight::Add(PluginFreight* freight) {
    const Seq seq = nextSeq++;
    entries.push_back(Entry{seq, freight, nullptr, true});
    unbound.push_back(seq);
    byPointer[freight].push_back(seq);
}

void RegisteredFreight::Remove(PluginFreight* freight) {
    auto seqs = byPointer.find(freight);
    if (seqs == byPointer.end()) {
        return;
    }
    const Seq seq = seqs->second.front();
    seqs->second.erase(seqs->second.begin());
    if (seqs->second.empty()) {
        byPointer.erase(seqs);
    }
    // A number in byPointer belongs to a live entry, and compaction drops only dead ones, so this
    // lookup cannot come back null.
    Entry* entry = EntryAt(seq);
    entry->live = false;
    ++removed;
    Unindex(*entry);
    // Among 40 entries the 21st removal compacts; 10 entries, all removed, stay, since 10 is not
    // above 16.
    if (removed > kFewRemoved && removed * 2 > entries.size()) {
        Compact();
    }
}

PluginFreight* RegisteredFreight::Find(OBJHANDLE vessel) {
    AskUnbound();
    auto hits = byHandle.find(vessel);
    if (hits == byHandle.end()) {
        return nullptr;
    }
    PluginFreight* first = hits->second.front().freight;
    if (first->GetFreightHandle() == vessel) {
        return first;
    }
    return AskEveryEntry(vessel);
}

RegisteredFreight::Entry* RegisteredFreight::EntryAt(Seq seq) {
    // Add appends rising numbers and compaction keeps their order, so the list is sorted for this
    // search. The pointer returned holds only until entries grows or is compacted.
    auto at = std::lower_bound(entries.begin(), entries.end(), seq,
                               [](const Entry& e, Seq s) { return e.seq < s; });
    return at != entries.end() && at->seq == seq ? &*at : nullptr;
}

void RegisteredFreight::AskUnbound() {
    size_t kept = 0;
    for (Seq seq : unbound) {
        Entry* entry = EntryAt(seq);
        if (entry == nullptr || !entry->live) {
            continue;
        }
        entry->handle = entry->freight->GetFreightHandle();
        if (entry->handle != nullptr) {
            Index(*entry);
        } else {
            // kept never passes the place being read, so the list can be shortened while it is
            // walked.
            unbound[kept++] = seq;
        }
    }
    unbound.resize(kept);
}

void RegisteredFreight::Index(const Entry& entry) {
    std::vector<Hit>& hits = byHandle[entry.handle];
    // A freight may answer late: number 2 joining 1 and 5 goes between them, which keeps the
    // earliest in front.
    auto place = std::upper_bound(hits.begin(), hits.end(), entry.seq,
                                  [](Seq s, const Hit& h) { return s < h.seq; });
    hits.insert(place, Hit{entry.seq, entry.freight});
}

void RegisteredFreight::Unindex(const Entry& entry) {
    if (entry.handle == nullptr) {
        return;  // still among the unbound, which skip removed entries
    }
    auto hits = byHandle.find(entry.handle);
    if (hits == byHandle.end()) {
        return;
    }
    auto found = std::find_if(hits->second.begin(), hits->second.end(),
                              [&](const Hit& h) { return h.seq == entry.seq; });
    if (found != hits->second.end()) {
        hits->second.erase(found);
    }
    if (hits->second.empty()) {
        byHandle.erase(hits);
    }
}

// A freight's handle is to stay the same for its life; one that changed all the same is found by
// what every entry answers now, and the index is made again from those answers.
PluginFreight* RegisteredFreight::AskEveryEntry(OBJHANDLE vessel) {
    byHandle.clear();
    unbound.clear();
    PluginFreight* found = nullptr;
    for (Entry& entry : entries) {
        if (!entry.live) {
            continue;
        }
        entry.handle = entry.freight->GetFreightHandle();
        if (entry.handle == nullptr) {
            unbound.push_back(entry.seq);
            continue;
        }
        Index(entry);
        if (found == nullptr && entry.handle == vessel) {
            found = entry.freight;
        }
    }
    return found;
}

void RegisteredFreight::Compact() {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.live; }),
        entries.end());
    removed = 0;
    // Runs after the erase above, when EntryAt gives null for exactly the entries that were
    // dropped.
    unbound.erase(std::remove_if(unbound.begin(), unbound.end(),
                                 [&](Seq seq) { return EntryAt(seq) == nullptr; }),
                  unbound.end());
}

}  // namespace QERN::internal
