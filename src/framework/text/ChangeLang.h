// A scene text of the game scene that shows the special lines' tip and follows language changes.
#pragma once

#include "framework/text/ChangeLangBase.h"

namespace prison {

class ChangeLang : public ChangeLangBase {
public:
    static constexpr const char* kTextKey = "ProductLine_publicTips_5";

    ChangeLang() : ChangeLangBase(kTextKey, "ChangeLang") {}
};

} // namespace prison
