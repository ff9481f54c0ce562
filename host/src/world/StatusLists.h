// The entries of a status record's list fields (the fuel and thruster lists the scenario parser
// fills), kept where a record's pointer may point until the vessel ends: a module may read a
// record's list while it loads and after. A line that adds entries to the newest list adds them
// in place behind it, so a block of any number of lines costs memory in proportion to the
// entries read; a record's own entries never change once it holds them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace host::detail {

template <typename T>
class StatusList {
public:
    // ENTRIES added behind the list a record holds (LIST, with N entries; null with none), which
    // then points to the list kept here: the cost of the entries added, whatever the list holds.
    // No entries leave the record as it is.
    template <typename Count>
    void Append(T*& list, Count& n, const std::vector<T>& entries) {
        if (entries.empty()) {
            return;
        }
        const size_t held = list != nullptr ? n : 0;
        T* kept = Extend(list, held, entries.size());
        std::copy(entries.begin(), entries.end(), kept + held);
        list = kept;
        n = static_cast<Count>(held + entries.size());
    }

    // Whether the N entries at ENTRIES are the newest list, the one Append last made.
    bool IsNewest(const T* entries, size_t n) const {
        return !blocks.empty() && entries != nullptr && entries == blocks.back().data.get() &&
               n == blocks.back().size;
    }

private:
    static constexpr size_t kFirstCapacity = 8;

    // Room for COUNT entries after the N entries at ENTRIES, returned as the start of a list
    // holding those N and then COUNT entries for the caller to fill. When ENTRIES is the whole
    // of the newest list, the room is taken behind it where there is room; otherwise the list is
    // copied into a new block with room to grow, so that the blocks' sizes grow geometrically
    // and old ones stay as they were.
    T* Extend(const T* entries, size_t n, size_t count) {
        if (IsNewest(entries, n) && blocks.back().capacity - n >= count) {
            blocks.back().size = n + count;
            return blocks.back().data.get();
        }
        Block block;
        block.capacity = std::max(kFirstCapacity, 2 * (n + count));
        block.data = std::make_unique<T[]>(block.capacity);
        block.size = n + count;
        if (n > 0) {
            std::copy(entries, entries + n, block.data.get());
        }
        blocks.push_back(std::move(block));
        return blocks.back().data.get();
    }

    struct Block {
        std::unique_ptr<T[]> data;  // never moves while the vessel lives
        size_t size = 0;            // the entries of the newest list in it
        size_t capacity = 0;
    };
    std::vector<Block> blocks;
};

}  // namespace host::detail
