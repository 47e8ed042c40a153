// One flush for both stores.
#include "engine/Stores.h"

#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"

namespace engine {

bool FlushStores() {
    const bool prefs = PlayerPrefs::Save();
    const bool store = SaveStore::Flush();
    return prefs && store;
}

} // namespace engine
