// Internal: the update list's packed steps for the presentation stand-ins, and their dispatch.
#pragma once

#include <cstdint>

#include "engine/detail/PhaseList.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/SkeletonGraphic.h"

namespace engine::detail {

// An animator, skeleton or director enters the update list as its row's address tagged with
// its kind (PhaseList), and the walk steps the row in place at the component's place in the
// order, with the same arithmetic its Update has.
enum PackedKind : uintptr_t { kPackedAnimator = 1, kPackedSkeleton = 2, kPackedDirector = 3 };
static_assert(kPackedDirector < PhaseList::kAsleep); // a sleeping entry falls through StepPacked

template <class Row>
uintptr_t packedEntry(Row* row, PackedKind kind) {
    static_assert(alignof(Row) > PhaseList::kPackedKindMask);
    return reinterpret_cast<uintptr_t>(row) | kind;
}

// True when the step told listeners (after calling beforeCall()); a director's step tells none.
template <class BeforeCall>
inline bool StepPacked(uintptr_t entry, float frameDt, BeforeCall&& beforeCall) {
    void* row = reinterpret_cast<void*>(entry & ~PhaseList::kPackedKindMask);
    // Most often an animator (one on every character), then a skeleton, then a director.
    const uintptr_t kind = entry & PhaseList::kPackedKindMask;
    if (kind == kPackedAnimator) return StepAnimator(*static_cast<AnimatorRow*>(row), frameDt, beforeCall);
    if (kind == kPackedSkeleton) return StepSkeleton(*static_cast<SkeletonRow*>(row), frameDt, beforeCall);
    if (kind == kPackedDirector) StepDirector(*static_cast<DirectorRow*>(row), frameDt);
    return false;
}

} // namespace engine::detail
