// Records that handles point to, kept in blocks that never move, so that whether a pointer is one
// of them is answered from the pool's own block table: an unknown pointer is never dereferenced,
// and the check reads no memory outside the pool's bookkeeping (a hash lookup per call read a
// scattered node per handle, most of the cost of a walk over many vessels).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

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
        T* record = new (b.storage.get() + b.used * sizeof(T)) T();
        ++b.used;
        ++count;
        return record;
    }

    // Whether P is the address of one of the pool's records.
    bool Holds(const void* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        if (last < blocks.size() && Within(blocks[last], at)) {
            return true;  // a walk meets the records of one block one after the other
        }
        // The block that begins at or below P: the last of those sorted by address.
        auto next =
            std::upper_bound(byAddress.begin(), byAddress.end(), at,
                             [](std::uintptr_t a, const std::pair<std::uintptr_t, size_t>& block) {
                                 return a < block.first;
                             });
        if (next == byAddress.begin()) {
            return false;
        }
        const size_t index = std::prev(next)->second;
        if (!Within(blocks[index], at)) {
            return false;
        }
        last = index;
        return true;
    }

    // Every record, in the order they were added.
    template <typename F>
    void ForEach(F&& f) {
        for (Block& b : blocks) {
            for (size_t i = 0; i < b.used; ++i) {
                f(*RecordAt(b, i));
            }
        }
    }

    size_t Size() const { return count; }

    // Destroys every record.
    void Clear() {
        for (Block& b : blocks) {
            for (size_t i = 0; i < b.used; ++i) {
                RecordAt(b, i)->~T();
            }
        }
        blocks.clear();
        byAddress.clear();
        count = 0;
        last = 0;
    }

private:
    // Blocks grow to this many records, so that a pool of a few records stays small and one of
    // many has few blocks to search.
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;

    struct Block {
        std::unique_ptr<unsigned char[]> storage;
        size_t capacity = 0;
        size_t used = 0;
    };

    static T* RecordAt(Block& b, size_t i) {
        return std::launder(reinterpret_cast<T*>(b.storage.get() + i * sizeof(T)));
    }

    static bool Within(const Block& b, std::uintptr_t at) {
        const auto begin = reinterpret_cast<std::uintptr_t>(b.storage.get());
        if (at < begin) {
            return false;
        }
        const std::uintptr_t offset = at - begin;
        return offset % sizeof(T) == 0 && offset / sizeof(T) < b.used;
    }

    void AddBlock() {
        Block b;
        b.capacity =
            blocks.empty() ? kFirstBlock : std::min(blocks.back().capacity * 2, kLargestBlock);
        // operator new[] of unsigned char aligns for any ordinary type.
        static_assert(alignof(T) <= alignof(std::max_align_t), "records need no extra alignment");
        b.storage.reset(new unsigned char[b.capacity * sizeof(T)]);
        const auto begin = reinterpret_cast<std::uintptr_t>(b.storage.get());
        blocks.push_back(std::move(b));
        auto place =
            std::upper_bound(byAddress.begin(), byAddress.end(), begin,
                             [](std::uintptr_t a, const std::pair<std::uintptr_t, size_t>& block) {
                                 return a < block.first;
                             });
        byAddress.insert(place, {begin, blocks.size() - 1});
    }

    std::vector<Block> blocks;                                 // in the order they were made
    std::vector<std::pair<std::uintptr_t, size_t>> byAddress;  // first address, block index
    size_t count = 0;
    mutable size_t last = 0;  // the block of the last record found
};

}  // namespace host::detail
