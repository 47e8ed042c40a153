// The packed transform slots: allocation, the hierarchy's links, the dirty walk and the lazy world poses.
#include "engine/detail/TransformStore.h"

namespace engine::detail {

// The most recently released slot is reused first, reset to defaults, so it starts dirty, unlinked
// and with no listeners. Growing the array may move every slot: a reference from At or Pose must
// not be held across this call.
uint32_t TransformStore::Allocate() {
    if (!free_.empty()) {
        const uint32_t s = free_.back();
        free_.pop_back();
        slots_[s] = TransformSlot{};
        return s;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

// The children become roots and keep their local values, so their world poses change and each is
// marked as moved.
void TransformStore::Release(uint32_t s) {
    unlink(s);
    for (uint32_t c = slots_[s].firstChild; c != kNoSlot;) {
        // Read first, since the next line clears the link the loop follows.
        const uint32_t next = slots_[c].nextSibling;
        slots_[c].parent = slots_[c].nextSibling = slots_[c].prevSibling = kNoSlot;
        Moved(c);
        c = next;
    }
    // This clears the queued bits too, so TakeMoved passes over entries for s still standing in
    // the moved lists.
    slots_[s] = TransformSlot{};
    free_.push_back(s);
}

void TransformStore::unlink(uint32_t s) {
    TransformSlot& t = slots_[s];
    if (t.parent == kNoSlot) return;
    if (t.prevSibling != kNoSlot)
        slots_[t.prevSibling].nextSibling = t.nextSibling;
    else
        slots_[t.parent].firstChild = t.nextSibling;
    if (t.nextSibling != kNoSlot) slots_[t.nextSibling].prevSibling = t.prevSibling;
    t.parent = t.nextSibling = t.prevSibling = kNoSlot;
}

void TransformStore::SetParent(uint32_t s, uint32_t parent) {
    if (slots_[s].parent != parent) {
        unlink(s);
        if (parent != kNoSlot) {
            TransformSlot& p = slots_[parent];
            TransformSlot& t = slots_[s];
            t.parent = parent;
            t.nextSibling = p.firstChild;
            if (p.firstChild != kNoSlot) slots_[p.firstChild].prevSibling = s;
            p.firstChild = s;
        }
    }
    // Needed after linking: a clean slot placed under a dirty parent, or one with childrenDirty
    // set, would break what those flags promise.
    Moved(s);
}

void TransformStore::composeWorld(TransformSlot& t) {
    if (t.parent == kNoSlot) {
        t.world = {t.localPosition, t.localRotation, t.localScale};
        t.plain = plainBits(t.world);
        return;
    }
    // A copy, because compose writes its result into the pose it is given; a reference would
    // overwrite the parent's world pose.
    TransformPose pose = Pose(t.parent);
    compose(pose, slots_[t.parent].plain, t);
}

void TransformStore::dirtyChildren(TransformSlot& t) {
    for (uint32_t c = t.firstChild; c != kNoSlot; c = slots_[c].nextSibling)
        if (!slots_[c].dirty) markDirty(c);
    t.childrenDirty = true;
}

// Walks with the shared stack_ instead of recursion, so deep hierarchies use no call stack.
void TransformStore::markDirty(uint32_t s) {
    stack_.clear();
    stack_.push_back(s);
    while (!stack_.empty()) {
        const uint32_t x = stack_.back();
        stack_.pop_back();
        TransformSlot& t = slots_[x];
        if (t.dirty) continue;
        t.dirty = true;
        t.childrenDirty = true; // each clean child is pushed below
        // Only bits not yet queued: listeners 0b101 with queued 0b001 adds the slot to list 2
        // alone.
        if (const auto bits = static_cast<uint8_t>(t.listeners & ~t.queued)) queue(x, bits);
        for (uint32_t c = t.firstChild; c != kNoSlot; c = slots_[c].nextSibling)
            if (!slots_[c].dirty) stack_.push_back(c);
    }
}

const TransformPose& TransformStore::refresh(uint32_t s) {
    // The dirty slots from s up to the first clean one (or the root), then composed downward.
    constexpr size_t kInline = 32;
    uint32_t inlineChain[kInline];
    std::vector<uint32_t> longChain;
    size_t depth = 0;
    uint32_t at = s;
    for (; at != kNoSlot && slots_[at].dirty; at = slots_[at].parent) {
        if (depth < kInline) {
            inlineChain[depth] = at;
        } else {
            // The 33rd dirty slot moves the chain to the heap: the 32 inline entries are copied,
            // then it is appended.
            if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInline);
            longChain.push_back(at);
        }
        ++depth;
    }
    const uint32_t* chain = longChain.empty() ? inlineChain : longChain.data();
    size_t i = depth;
    TransformPose pose;
    if (at == kNoSlot) {
        // The topmost dirty slot is a root: its pose is its local values.
        TransformSlot& root = slots_[chain[--i]];
        pose = {root.localPosition, root.localRotation, root.localScale};
        root.world = pose;
        root.plain = plainBits(pose);
        root.dirty = false;
    } else {
        pose = slots_[at].world;
    }
    while (i-- > 0) {
        TransformSlot& c = slots_[chain[i]];
        compose(pose, slots_[c.parent].plain, c);
        c.dirty = false;
        // The parent now has a clean child. Were the flag left set, WriteOwn on the parent would
        // skip its children and this pose would go stale.
        slots_[c.parent].childrenDirty = false;
    }
    return slots_[s].world;
}

void TransformStore::Listen(uint32_t s, int bit) {
    const auto mask = static_cast<uint8_t>(1u << bit);
    slots_[s].listeners |= mask;
    // Queued without any move, so the service gets the slot's current pose at its next take.
    if (!(slots_[s].queued & mask)) queue(s, mask);
}

// The list entry stays behind; with its queued bit cleared, TakeMoved skips it.
void TransformStore::Unlisten(uint32_t s, int bit) {
    const auto mask = static_cast<uint8_t>(1u << bit);
    slots_[s].listeners &= static_cast<uint8_t>(~mask);
    slots_[s].queued &= static_cast<uint8_t>(~mask);
}

} // namespace engine::detail
