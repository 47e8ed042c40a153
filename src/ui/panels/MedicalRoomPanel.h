// The infirmary's information panel "MedicalRoomPanel": the canteen panel's fields and behaviour.
#pragma once

#include "ui/panels/canteenPanel.h"

namespace prison {

class MedicalRoomPanel : public canteenPanel {
protected:
    const char* templateName() const override { return "UI/MedicalRoomPanel"; }
};

} // namespace prison
