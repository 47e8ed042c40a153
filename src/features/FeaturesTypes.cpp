// The feature folders' template types.
#include "features/FeaturesTypes.h"

#include "engine/Template.h"
#include "features/renovation/TwEffectForJz.h"

namespace prison {

void RegisterFeaturesTypes() { engine::ComponentTypes::Register<TwEffectForJz>("TwEffectForJz"); }

} // namespace prison
