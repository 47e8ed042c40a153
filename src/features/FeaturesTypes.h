// Registration of the feature folders' component types used by templates.
#pragma once

namespace prison {

void RegisterFeaturesTypes();

} // namespace prison
