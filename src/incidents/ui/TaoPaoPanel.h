// The expiry panel: an incident ran out unanswered; its penalty is applied and a video can undo it.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/text/BigInteger.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

struct EvtCell;

// Template "Prefabs/MoveUI/TaoPaoPanel": "goldDes", the close buttons "exitButton1", "exitButton2", the
// video button "GuangGao", "eventName", "eventInfo", "eventImage", "debuff_Text" (not used), "Text1_tt",
// "Text2_tt", "Text4_tt", "loseDes_tt" and the percent block "val_img" with "val_tt". Opened with the
// incident type.
class TaoPaoPanel : public NewUIBase {
public:
    static inline const std::string Event_Name = "Tw_TaskCell_evt";

    engine::Ref<engine::Text> goldDes, eventName, eventInfo, debuff_Text;
    engine::Ref<engine::Button> exitButton1, exitButton2, GuangGao;
    engine::Ref<engine::Image> eventImage;
    const EvtCell* curCell = nullptr;
    int eventId = 0;
    // The cash penalty this opening took (negative; 0 for a line penalty): what its video gives back.
    BigInteger takenDollars;

    void Init() override;
    void OnStart() override;
    // Applies the penalty of the unanswered incident: a share of the wallet, or a line penalty.
    void SetInfo(const std::vector<std::any>& args) override;
    void Show() override;

    void Close();
    // No video ready: nothing. Else the video; a watched one undoes the penalty and parks the panel.
    void OnAdsButtonClicked();
    void OnVideoClosed(bool complete);

private:
    void setText(const char* widget, const std::string& text);
    bool bound_ = false;
};

} // namespace prison
