// The gathered text keys.
#include "framework/text/LocalizationKeys.h"

#include "framework/text/ChangeLang.h"
#include "framework/text/ChangeLang1.h"

namespace prison::LocalizationKeys {

std::string SkinName(int tier, int lineNo) {
    return "ProductLine_LV" + std::to_string(tier) + "name" + std::to_string(lineNo + 1);
}

std::string SkinDetail(int tier, int lineNo) {
    return "ProductLine_LV" + std::to_string(tier) + "Tips" + std::to_string(lineNo + 1);
}

int MaxSkinTier(int lineNo) { return lineNo == 2 || lineNo == 5 || lineNo == 8 || lineNo == 10 ? 6 : 10; }

std::vector<std::string> All() {
    std::vector<std::string> keys = {
        ChangeLang::kTextKey, ChangeLang1::kTextKey, "BuildPanel_name13", "NewAddTipS_name8", "GuidePanel1_tips1",
        kConsentTitle,        kConsentContent,       kConsentGoOn,        kConsentClose,      kConsentPrivacy,
        kConsentAgreement,    kReConnectTips,        kReConnectButton,    kReConnectWait};
    // Both ends are inclusive: a range from 1 to 4 adds four keys.
    auto numbered = [&keys](const std::string& prefix, int from, int to) {
        for (int i = from; i <= to; ++i) keys.push_back(prefix + std::to_string(i));
    };
    numbered("ProLine1Mgr_3Dname", 1, 7);     // name labels of the seven normal lines
    numbered("BuildPanel_item2name", 1, 4);   // marketing activities
    numbered("RenovatePanel_Itemname", 1, 7); // renovation titles
    numbered("RenovatePanel_ItemTips", 1, 7); // renovation details
    numbered("LoadingSecne_Tips", 0, 7);      // loading-screen tips (0 follows 7)
    // Seven lines with 10 tiers and four with 6 make 94 pairs, so this loop adds 188 keys.
    for (int lineNo = 0; lineNo <= 10; ++lineNo) {
        for (int tier = 1; tier <= MaxSkinTier(lineNo); ++tier) {
            keys.push_back(SkinName(tier, lineNo));
            keys.push_back(SkinDetail(tier, lineNo));
        }
    }
    return keys;
}

} // namespace prison::LocalizationKeys
