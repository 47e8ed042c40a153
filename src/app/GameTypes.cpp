// The game's one list of per-folder type registrations.
#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "data/DataTypes.h"
#include "framework/FrameworkTypes.h"
#include "features/FeaturesTypes.h"
#include "guides/GuidesTypes.h"
#include "incidents/IncidentsTypes.h"
#include "lines/LinesTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace prison {

// Runs the registration function of each folder in one place, so a type added inside a folder's
// own function needs no change here, while a new folder needs its own call.
void RegisterGameTypes() {
    RegisterFrameworkTypes();
    RegisterDataTypes();
    RegisterWorldTypes();
    RegisterLinesTypes();
    RegisterUiTypes();
    RegisterFeaturesTypes();
    RegisterGuidesTypes();
    RegisterAdsTypes();
    RegisterIncidentsTypes();
}

} // namespace prison
