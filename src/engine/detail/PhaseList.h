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
//
// An entry is a component's address, or a packed step: the address of a row of engine state
// (8-byte aligned) with a non-zero kind in its low bits, which the walk hands to its second
// callable in place of calling the component.
class PhaseList {
public:
    static constexpr uintptr_t kPackedKindMask = 7;

    void Insert(uintptr_t entry, uint64_t seq) {
        if (seqs_.empty() || seq > seqs_.back()) {
            seqs_.push_back(seq);
            items_.push_back(entry);
            return;
        }
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        const auto p = static_cast<size_t>(at - seqs_.begin());
        if (*at == seq) { // its own tombstone
            items_[p] = entry;
            --tombstones_;
            return;
        }
        seqs_.insert(at, seq);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(p), entry);
        if (walking_ && p <= cursor_) ++cursor_;
    }

    void Remove(uint64_t seq) {
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        if (at == seqs_.end() || *at != seq) return;
        auto& item = items_[static_cast<size_t>(at - seqs_.begin())];
        if (!item) return;
        item = 0;
        ++tombstones_;
    }

    // Calls fn on every member, in order, whose sequence is below `limit`. For lists without
    // packed steps.
    template <class Fn>
    void Walk(uint64_t limit, Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < items_.size() && seqs_[cursor_] < limit; ++cursor_)
            if (const uintptr_t e = items_[cursor_]) fn(reinterpret_cast<Component*>(e));
        walking_ = false;
    }
    template <class Fn>
    void Walk(Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_)
            if (const uintptr_t e = items_[cursor_]) fn(reinterpret_cast<Component*>(e));
        walking_ = false;
    }
    // fn(Component*) for a component, packed(entry, beforeCall) for a packed step, in order. A packed
    // step calls beforeCall() before it calls anything that may change the list and then returns
    // true; its own fast path calls nothing and returns false. The walk keeps its place and the
    // list's length in registers and hands them over (cursor_) only around such calls.
    template <class Fn, class Packed>
    void Walk(Fn&& fn, Packed&& packed) {
        walking_ = true;
        const uintptr_t* data = items_.data();
        size_t n = items_.size();
        size_t i = 0;
        auto resume = [&] {
            i = cursor_;
            data = items_.data();
            n = items_.size();
        };
        for (; i < n; ++i) {
            const uintptr_t e = data[i];
            if (e & kPackedKindMask) {
                if (packed(e, [&] { cursor_ = i; })) resume();
            } else if (e) {
                cursor_ = i;
                fn(reinterpret_cast<Component*>(e));
                resume();
            }
        }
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
    std::vector<uintptr_t> items_; // 0: a tombstone
    std::vector<uint64_t> seqs_;   // sorted; kept for tombstones too
    size_t tombstones_ = 0;
    size_t cursor_ = 0;
    bool walking_ = false;
};

} // namespace engine::detail
