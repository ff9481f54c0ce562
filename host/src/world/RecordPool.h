// Records that handles point to, kept in blocks that never move, so that whether a pointer is one
// of them is answered from the pool's own block table: an unknown pointer is never dereferenced,
// and the check reads no memory outside the pool's bookkeeping (a hash lookup per call read a
// scattered node per handle, most of the cost of a walk over many vessels).
//
// A record no longer needed is retired: destroyed and left as zeros, its address never handed out
// again until Clear, so that a stale handle still meets a record (a dead one) and never another
// object's; once every record on a page is retired the page's memory goes back to the system, so
// that a world making and deleting vessels for ever keeps the memory of those alive.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/Memory.h"

namespace host::detail {

template <typename T>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() { Clear(); }

    // A new record, default-constructed; its address stays until Clear.
    T* Add() {
        if (blocks.empty() || blocks.back().used == blocks.back().capacity) {
            AddBlock();
        }
        Block& b = blocks.back();
        T* record = new (b.begin + b.used * sizeof(T)) T();
        b.retired.push_back(false);
        ++b.used;
        ++count;
        // The spans remembered of this block grow with it.
        for (Span& span : recent) {
            if (span.begin == b.Address()) {
                span.bytes = b.used * sizeof(T);
            }
        }
        return record;
    }

    // Whether P is the address of one of the pool's records. A walk makes several calls about
    // each record in turn: the last record found answers them with one compare.
    bool Holds(const void* p) const {
        if (p == lastFound) {
            return true;
        }
        if (!Seek(p)) {
            return false;
        }
        lastFound = p;
        return true;
    }

    // Whether P is the last record found: Holds without a lookup.
    bool IsLastFound(const void* p) const { return p == lastFound; }

    // RECORD, one of the pool's, is the one the next calls ask about: a walk that hands out a
    // record it holds says so before it is asked.
    void Found(const T* record) const { lastFound = record; }

    // Destroys RECORD, one of the pool's not retired yet, and leaves its bytes zero: what a stale
    // handle reads of it is a record whose flags are all false and whose pointers are all null.
    void Retire(T* record) {
        const auto at = reinterpret_cast<std::uintptr_t>(record);
        Block& b = blocks[BlockOf(at)];
        const size_t i = (at - b.Address()) / sizeof(T);
        record->~T();
        std::memset(static_cast<void*>(record), 0, sizeof(T));
        b.retired[i] = true;
        --count;
        GiveBackRetiredPages(b, i);
    }

    // Whether P, one of the pool's records (Holds), was retired.
    bool Retired(const void* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const Block& b = blocks[BlockOf(at)];
        return b.retired[(at - b.Address()) / sizeof(T)];
    }

    // Every record not retired, in the order they were added.
    template <typename F>
    void ForEach(F&& f) {
        for (Block& b : blocks) {
            for (size_t i = 0; i < b.used; ++i) {
                if (!b.retired[i]) {
                    f(*b.At(i));
                }
            }
        }
    }

    // The records not retired.
    size_t Size() const { return count; }

    // Destroys every record.
    void Clear() {
        for (Block& b : blocks) {
            for (size_t i = 0; i < b.used; ++i) {
                if (!b.retired[i]) {
                    b.At(i)->~T();
                }
            }
            QERN::platform::ReleasePages(b.begin, b.bytes);
        }
        blocks.clear();
        byAddress.clear();
        count = 0;
        recent[0] = recent[1] = Span{};
        lastFound = &kNoRecord;
    }

private:
    // Blocks grow to this many records, so that a pool of a few records stays small and one of
    // many has few blocks to search.
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;

    struct Block {
        unsigned char* begin = nullptr;  // storage for `capacity` records, at a page boundary
        size_t bytes = 0;                // the storage's whole pages
        size_t capacity = 0;
        size_t used = 0;
        std::vector<bool> retired;  // of each record used

        std::uintptr_t Address() const { return reinterpret_cast<std::uintptr_t>(begin); }
        T* At(size_t i) { return std::launder(reinterpret_cast<T*>(begin + i * sizeof(T))); }
    };

    struct Start {
        std::uintptr_t address;
        size_t block;
    };

    // The records of a block: their first address and their bytes.
    struct Span {
        std::uintptr_t begin = 0;
        std::uintptr_t bytes = 0;
    };

    // Below the span's start the difference wraps to a large number.
    static bool Within(std::uintptr_t at, const Span& span) {
        const std::uintptr_t offset = at - span.begin;
        return offset < span.bytes && offset % sizeof(T) == 0;
    }

    // Holds without the last record found: the blocks of the last two records found are tried
    // first (a walk meets the records of one block one after the other, between calls about one
    // vessel of its own, a carrier's), then the block table.
    bool Seek(const void* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        if (Within(at, recent[0]) || Within(at, recent[1])) {
            return true;
        }
        // The block that begins at or below P: the last of those sorted by address.
        auto next = std::upper_bound(
            byAddress.begin(), byAddress.end(), at,
            [](std::uintptr_t a, const Start& start) { return a < start.address; });
        if (next == byAddress.begin()) {
            return false;
        }
        const Block& b = blocks[std::prev(next)->block];
        const Span span{b.Address(), b.used * sizeof(T)};
        if (!Within(at, span)) {
            return false;
        }
        recent[1] = recent[0];
        recent[0] = span;
        return true;
    }

    // The block holding AT, an address inside one of them.
    size_t BlockOf(std::uintptr_t at) const {
        auto next = std::upper_bound(
            byAddress.begin(), byAddress.end(), at,
            [](std::uintptr_t a, const Start& start) { return a < start.address; });
        return std::prev(next)->block;
    }

    // The pages record I of B lies on whose every record is retired go back to the system.
    static void GiveBackRetiredPages(Block& b, size_t i) {
        const size_t page = QERN::platform::PageSize();
        const size_t firstPage = i * sizeof(T) / page;
        const size_t lastPage = ((i + 1) * sizeof(T) - 1) / page;
        for (size_t p = firstPage; p <= lastPage; ++p) {
            // The records on page P; those not used yet are not retired.
            const size_t first = p * page / sizeof(T);
            const size_t last = std::min(((p + 1) * page - 1) / sizeof(T), b.capacity - 1);
            bool allRetired = last < b.used;
            for (size_t r = first; allRetired && r <= last; ++r) {
                allRetired = b.retired[r];
            }
            if (allRetired) {
                QERN::platform::GiveBackPages(b.begin + p * page, page);
            }
        }
    }

    void AddBlock() {
        static_assert(alignof(T) <= 4096, "records are aligned within a page");
        Block b;
        b.capacity =
            blocks.empty() ? kFirstBlock : std::min(blocks.back().capacity * 2, kLargestBlock);
        const size_t page = QERN::platform::PageSize();
        b.bytes = (b.capacity * sizeof(T) + page - 1) / page * page;
        b.begin = static_cast<unsigned char*>(QERN::platform::ReservePages(b.bytes));
        b.retired.reserve(b.capacity);
        const Start start{b.Address(), blocks.size()};
        blocks.push_back(b);
        auto place = std::upper_bound(
            byAddress.begin(), byAddress.end(), start.address,
            [](std::uintptr_t a, const Start& other) { return a < other.address; });
        byAddress.insert(place, start);
    }

    std::vector<Block> blocks;     // in the order they were made
    std::vector<Start> byAddress;  // the blocks sorted by their first address
    size_t count = 0;
    mutable Span recent[2];  // the blocks of the last two records found, the latest first
    // The last record found or handed out; never null, which is no record.
    static constexpr char kNoRecord = 0;
    mutable const void* lastFound = &kNoRecord;
};

}  // namespace host::detail
