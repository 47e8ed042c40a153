// Registration of the ads folder's template types.
#include "ads/AdsTypes.h"

#include "ads/MyMetaVelm.h"
#include "ads/WecPanel.h"
#include "engine/Template.h"

namespace prison {

void RegisterAdsTypes() {
    engine::ComponentTypes::Register<WecPanel>("WecPanel");
    engine::ComponentTypes::Register<MyMetaVelm>("MyMetaVelm");
}

} // namespace prison
