// Internal: rows of one kind of engine state, packed in chunks, at addresses that never move.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

// The presentation stand-ins keep what their frame step touches in rows of these pools, so that
// the update walk reads a few packed bytes per component instead of the whole object. A row
// stays where it is until it is released (components and track entries hand out its address);
// a released row is the next one taken.
template <class Row, size_t kPerChunk = 256>
class RowPool {
public:
    // One pool per kind for the process. Never destroyed: components may outlive static
    // destruction order at exit, and their rows must stay valid until they go.
    static RowPool& Get() {
        static auto* pool = new RowPool;
        return *pool;
    }

    Row* Acquire() {
        if (free_.empty()) grow();
        Row* r = free_.back();
        free_.pop_back();
        *r = Row{};
        return r;
    }
    void Release(Row* r) {
        if (r) free_.push_back(r);
    }

private:
    void grow() {
        chunks_.push_back(std::make_unique<Row[]>(kPerChunk));
        Row* chunk = chunks_.back().get();
        // Taken from the back: the chunk's first row goes first, then the next.
        for (size_t i = kPerChunk; i-- > 0;) free_.push_back(chunk + i);
    }

    std::vector<std::unique_ptr<Row[]>> chunks_;
    std::vector<Row*> free_;
};

} // namespace engine::detail
