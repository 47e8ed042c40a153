// Internal: the members of one frame callback that are live now, in registration order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

// The world keeps one of these per frame callback (Start, FixedUpdate, Update, LateUpdate). A
// component is in it only while it qualifies for the callback (World::refreshLive decides), so a
// walk calls every entry without reading any flag. Entries are ordered by registration sequence:
// a member that joins goes to its place, one that leaves becomes a tombstone (its sequence stays,
// so joining again reuses the place), and tombstones go at the end of the frame.
//
// A walk may see the list change under it: an entry that joins behind the walk's position is
// skipped this time, one that joins ahead of it is called, one that leaves is not called — the
// same as reading the flags at the moment of the call.
class PhaseList {
public:
    void Insert(Component* c, uint64_t seq) {
        if (seqs_.empty() || seq > seqs_.back()) {
            seqs_.push_back(seq);
            items_.push_back(c);
            return;
        }
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        const auto p = static_cast<size_t>(at - seqs_.begin());
        if (*at == seq) { // its own tombstone
            items_[p] = c;
            --tombstones_;
            return;
        }
        seqs_.insert(at, seq);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(p), c);
        if (walking_ && p <= cursor_) ++cursor_;
    }

    void Remove(uint64_t seq) {
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        if (at == seqs_.end() || *at != seq) return;
        auto& item = items_[static_cast<size_t>(at - seqs_.begin())];
        if (!item) return;
        item = nullptr;
        ++tombstones_;
    }

    // Calls fn on every member, in order, whose sequence is below `limit`.
    template <class Fn>
    void Walk(uint64_t limit, Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < items_.size() && seqs_[cursor_] < limit; ++cursor_)
            if (Component* c = items_[cursor_]) fn(c);
        walking_ = false;
    }
    template <class Fn>
    void Walk(Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_)
            if (Component* c = items_[cursor_]) fn(c);
        walking_ = false;
    }

    // Between walks only.
    void Compact() {
        if (tombstones_ == 0) return;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) {
                items_[out] = items_[i];
                seqs_[out] = seqs_[i];
                ++out;
            }
        items_.resize(out);
        seqs_.resize(out);
        tombstones_ = 0;
    }

    void Clear() {
        items_.clear();
        seqs_.clear();
        tombstones_ = 0;
    }

    bool empty() const { return items_.size() == tombstones_; }

private:
    std::vector<Component*> items_; // nullptr: a tombstone
    std::vector<uint64_t> seqs_;    // sorted; kept for tombstones too
    size_t tombstones_ = 0;
    size_t cursor_ = 0;
    bool walking_ = false;
};

} // namespace engine::detail
