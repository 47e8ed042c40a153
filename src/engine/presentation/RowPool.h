// Internal: rows of one kind of engine state, packed in chunks, at addresses that never move.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// The presentation stand-ins keep what their frame step touches in rows of these pools, so that
// the update walk reads a few packed bytes per component instead of the whole object. A row
// stays where it is until it is released (components and track entries hand out its address);
// a released row is the next one taken.
//
// Each row may have an owner, kept beside the rows rather than in them: only a step's slow path
// (telling listeners) needs it, and smaller rows put more of them on each line the walk reads.
template <class Row, class Owner = void, size_t kPerChunk = 256>
class RowPool {
public:
    // One pool per kind for the process. Never destroyed: components may outlive static
    // destruction order at exit, and their rows must stay valid until they go.
    static RowPool& Get() {
        static auto* pool = new RowPool;
        return *pool;
    }

    Row* Acquire(Owner* owner = nullptr) {
        if (free_.empty()) grow();
        Row* r = free_.back();
        free_.pop_back();
        *r = Row{};
        ownerSlot(r) = owner;
        return r;
    }
    void Release(Row* r) {
        if (r) free_.push_back(r);
    }
    // The owner the row was acquired for.
    Owner* ownerOf(const Row* r) const { return ownerSlot(r); }

private:
    struct Chunk {
        std::unique_ptr<Row[]> rows;
        std::unique_ptr<Owner*[]> owners;
    };
    void grow() {
        chunks_.push_back({std::make_unique<Row[]>(kPerChunk), std::make_unique<Owner*[]>(kPerChunk)});
        Row* chunk = chunks_.back().rows.get();
        // Taken from the back: the chunk's first row goes first, then the next.
        for (size_t i = kPerChunk; i-- > 0;) free_.push_back(chunk + i);
    }
    // A pool has a few chunks, and the owner is looked up only on the slow path.
    Owner*& ownerSlot(const Row* r) const {
        const std::less<const Row*> before;
        for (const Chunk& c : chunks_)
            if (!before(r, c.rows.get()) && before(r, c.rows.get() + kPerChunk)) return c.owners[r - c.rows.get()];
        std::abort(); // not a row of this pool
    }

    std::vector<Chunk> chunks_;
    std::vector<Row*> free_;
};

} // namespace engine::detail
