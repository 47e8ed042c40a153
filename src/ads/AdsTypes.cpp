// Registration of the ads folder's template types.
#include "ads/AdsTypes.h"

#include "ads/WecPanel.h"
#include "engine/Template.h"

namespace prison {

void RegisterAdsTypes() { engine::ComponentTypes::Register<WecPanel>("WecPanel"); }

} // namespace prison
