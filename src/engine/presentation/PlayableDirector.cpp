// The authored-sequence player's graph, speed and time.
#include "engine/presentation/PlayableDirector.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/presentation/PackedStep.h"
#include "engine/presentation/RowPool.h"

namespace engine {

namespace {
using Rows = detail::RowPool<detail::DirectorRow>;
} // namespace

PlayableDirector::PlayableDirector() : row_(Rows::Get().Acquire()), duration(row_->duration), loop(row_->loop) {
    World::setPackedUpdate(this, detail::packedEntry(row_, detail::kPackedDirector));
    World::setUpdateIdle(this, true); // a director not playing steps nothing
}

void PlayableDirector::RebuildGraph() {
    ++rebuilds_;
    row_->built = true;
    row_->speed = 1.0;
    row_->time = 0.0;
}

void PlayableDirector::Play() {
    ++plays_;
    if (!row_->built) {
        row_->built = true;
        row_->speed = 1.0;
        row_->time = 0.0;
    }
    row_->playing = true;
    World::setUpdateIdle(this, false);
}

void PlayableDirector::Stop() {
    ++stops_;
    row_->playing = false;
    World::setUpdateIdle(this, true);
    row_->built = false;
    row_->time = 0.0;
}

void PlayableDirector::Pause() {
    row_->playing = false;
    World::setUpdateIdle(this, true);
}

void PlayableDirector::SetSpeed(double speed) {
    if (row_->built) row_->speed = speed;
}

// The world steps the row itself (PackedStep.h); this is the same step for a direct call.
void PlayableDirector::Update() { detail::StepDirector(*row_, Time::deltaTime()); }

PlayableDirector::~PlayableDirector() { Rows::Get().Release(row_); }

} // namespace engine
