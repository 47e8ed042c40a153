// The text keys the game asks the language table for, gathered so that a test can hold the table to them.
#pragma once

#include <string>
#include <vector>

namespace prison::LocalizationKeys {

// Appearance texts of a line (economy line 0 to 10) at an appearance tier (1 to 10 for
// normal lines, 1 to 6 for the special lines 2, 5, 8 and 10).
std::string SkinName(int tier, int lineNo);
std::string SkinDetail(int tier, int lineNo);
// Highest appearance tier of a line.
int MaxSkinTier(int lineNo);

// The keys of the consent panel and of the network-retry overlay of the loading scene.
inline constexpr const char* kConsentTitle = "securityprotocoltPanel_title";
inline constexpr const char* kConsentContent = "securityprotocoltPanel_content";
inline constexpr const char* kConsentGoOn = "securityprotocoltPanel_goOn";
inline constexpr const char* kConsentClose = "securityprotocoltPanel_close";
inline constexpr const char* kConsentPrivacy = "securityprotocoltPanel_privacy";
inline constexpr const char* kConsentAgreement = "securityprotocoltPanel_agreement";
inline constexpr const char* kReConnectTips = "ReConnectPanel_tips";
inline constexpr const char* kReConnectButton = "ReConnectPanel_btn";
inline constexpr const char* kReConnectWait = "ReConnectPanel_wait";

// Every key above and every key the framework, data, world and line code builds from a
// prefix and a number (line labels, appearance, renovation, activities, loading tips, ...).
// The task texts, line names and special-guard texts are checked with their own tables.
std::vector<std::string> All();

} // namespace prison::LocalizationKeys
