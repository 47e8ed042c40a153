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
// callable in place of calling the component. Beside a component's address the list may keep the
// function to call it with (the update list: the component's update call), so that the walk reads
// nothing of the component before the call.
//
// In a list walked with packed steps, a component's entry may sleep in place (SetAsleep): it keeps
// its place and its sequence, and waking it is a write to its entry. The walk hands a sleeping entry
// to the packed callable as the kind kAsleep, which steps no row and passes over it, so the
// component is not read. It sleeps and wakes during a walk as a flag read at the call would (woken
// ahead of the walk's place: called this frame; behind it: not), and compaction keeps it.
class PhaseList {
public:
    static constexpr uintptr_t kPackedKindMask = 7;
    // A sleeping component's entry: its address with these bits. No packed step has this kind.
    static constexpr uintptr_t kAsleep = 7;
    using Call = void (*)(Component*);

    void Insert(uintptr_t entry, uint64_t seq, Call call = nullptr) {
        // A walk's place is a pointer into items_: kept on the same entry when the vector moves.
        const size_t at = walking_ ? static_cast<size_t>(cursor_ - items_.data()) : 0;
        const size_t p = place(entry, seq, call);
        if (walking_) cursor_ = items_.data() + at + (p <= at ? 1 : 0); // moved up when p is at or before it
    }

    // The member with sequence seq (a component's entry) sleeps or wakes. `hint` is the member's own
    // note of its index, checked against the sequence there and renewed when the list moved.
    void SetAsleep(uint64_t seq, uint32_t& hint, bool asleep) {
        size_t p = hint;
        if (p >= seqs_.size() || seqs_[p] != seq) {
            const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
            if (at == seqs_.end() || *at != seq) return;
            p = static_cast<size_t>(at - seqs_.begin());
            hint = static_cast<uint32_t>(p);
        }
        uintptr_t& e = items_[p].entry;
        if (e) e = asleep ? (e | kAsleep) : (e & ~kAsleep);
    }

    void Remove(uint64_t seq) {
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        if (at == seqs_.end() || *at != seq) return;
        auto& item = items_[static_cast<size_t>(at - seqs_.begin())].entry;
        if (!item) return;
        item = 0;
        ++tombstones_;
    }

    // Calls fn on every member, in order, whose sequence is below `limit`. For lists without
    // packed steps.
    template <class Fn>
    void Walk(uint64_t limit, Fn&& fn) {
        walking_ = true;
        for (cursor_ = items_.data(); cursor_ != items_.data() + items_.size(); ++cursor_) {
            if (seqs_[static_cast<size_t>(cursor_ - items_.data())] >= limit) break;
            if (const uintptr_t e = cursor_->entry) fn(reinterpret_cast<Component*>(e));
        }
        walking_ = false;
    }
    template <class Fn>
    void Walk(Fn&& fn) {
        walking_ = true;
        for (cursor_ = items_.data(); cursor_ != items_.data() + items_.size(); ++cursor_)
            if (const uintptr_t e = cursor_->entry) fn(reinterpret_cast<Component*>(e));
        walking_ = false;
    }
    // fn(Component*, Call) for a component, packed(entry, beforeCall) for a packed step, in order. A
    // packed step calls beforeCall() before it calls anything that may change the list and then
    // returns true; its own fast path calls nothing and returns false. The walk keeps its place and
    // the list's end in registers and hands them over (cursor_) only around such calls.
    template <class Fn, class Packed>
    void Walk(Fn&& fn, Packed&& packed) {
        walking_ = true;
        const Item* it = items_.data();
        const Item* end = it + items_.size();
        auto resume = [&] {
            it = cursor_;
            end = items_.data() + items_.size();
        };
        for (; it != end; ++it) {
            const uintptr_t e = it->entry;
            if (e & kPackedKindMask) {
                if (packed(e, [&] { cursor_ = it; })) resume();
            } else if (e) {
                cursor_ = it;
                fn(reinterpret_cast<Component*>(e), it->call);
                resume();
            }
        }
        walking_ = false;
    }

    // Between walks only. A tombstone costs each walk a test and a compaction a pass over the whole
    // list, so the list is compacted once they are a sixteenth of it.
    void Compact() {
        if (tombstones_ == 0 || tombstones_ * 16 < items_.size()) return;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].entry) {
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
    struct Item {
        uintptr_t entry; // 0: a tombstone
        Call call;
    };
    static constexpr size_t kNoneMoved = SIZE_MAX;
    // Puts the entry at its place: where it goes among the others (returned: the entries from there
    // on moved up one), its own tombstone's, or the end (kNoneMoved).
    size_t place(uintptr_t entry, uint64_t seq, Call call) {
        if (seqs_.empty() || seq > seqs_.back()) {
            seqs_.push_back(seq);
            items_.push_back({entry, call});
            return kNoneMoved;
        }
        const auto at = std::lower_bound(seqs_.begin(), seqs_.end(), seq);
        const auto p = static_cast<size_t>(at - seqs_.begin());
        if (*at == seq) { // its own tombstone
            items_[p] = {entry, call};
            --tombstones_;
            return kNoneMoved;
        }
        seqs_.insert(at, seq);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(p), Item{entry, call});
        return p;
    }
    std::vector<Item> items_;
    std::vector<uint64_t> seqs_; // sorted; kept for tombstones too
    size_t tombstones_ = 0;
    const Item* cursor_ = nullptr; // the walk's place, while walking
    bool walking_ = false;
};

} // namespace engine::detail
