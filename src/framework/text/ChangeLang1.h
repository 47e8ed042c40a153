// A scene text of the game scene that shows the bathhouse tip and follows language changes.
#pragma once

#include "framework/text/ChangeLangBase.h"

namespace prison {

class ChangeLang1 : public ChangeLangBase {
public:
    static constexpr const char* kTextKey = "ProductLine_publicTips_4";

    ChangeLang1() : ChangeLangBase(kTextKey, "ChangeLang1") {}
};

} // namespace prison
