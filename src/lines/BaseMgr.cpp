// The line managers' common base: the default sound of a station.
#include "lines/BaseMgr.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"

namespace prison::lines {

void BaseMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& ac) {
    engine::AudioSource* source = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
    if (source) source->PlayOneShot(ac);
}

} // namespace prison::lines
