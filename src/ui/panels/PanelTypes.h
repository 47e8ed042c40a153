// The facility panels' template types.
#pragma once

namespace prison {

// The gate panel, its row and the cell-block panel; called by RegisterUiTypes.
void RegisterPanelTypes();

} // namespace prison
