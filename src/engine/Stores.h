// The frame loop's and the application's one call that writes the engine's stores.
#pragma once

namespace engine {

// Writes the preferences ("prefs.json") and the save store ("savestore.json") when they changed
// since their last write: one atomic write per changed file. Called at the end of every frame,
// when the application loses focus and when it quits. False when a needed write failed.
bool FlushStores();

} // namespace engine
