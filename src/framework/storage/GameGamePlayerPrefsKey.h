// The registered preference keys: each field holds its own name as the key text.
#pragma once

#include <array>
#include <string_view>

namespace prison {

// In the order of the key table; callers name keys through these fields (a literal with the
// same text is the same key).
#define PRISON_GAME_PREF_KEYS(X)                                                                                       \
    X(Guide_first_release)                                                                                             \
    X(Guide_first_stage)                                                                                               \
    X(Guide_first_fisish_gate)                                                                                         \
    X(Guide_first_start_work)                                                                                          \
    X(FirstFinishWork)                                                                                                 \
    X(UserGuideComplete)                                                                                               \
    X(GateCount)                                                                                                       \
    X(CellBuildCount)                                                                                                  \
    X(isMusicOn)                                                                                                       \
    X(IsSoundOn)                                                                                                       \
    X(FirstPrisonerArrivePosition)                                                                                     \
    X(Guide_first_wait_forCell)                                                                                        \
    X(SpecPrisonerGuide)                                                                                               \
    X(SelectID)                                                                                                        \
    X(endurance)                                                                                                       \
    X(chase)                                                                                                           \
    X(fight)                                                                                                           \
    X(prisonResearchType)                                                                                              \
    X(language_key)                                                                                                    \
    X(adsAccelerGate)                                                                                                  \
    X(adsAccelerPrisoner)                                                                                              \
    X(adsAccelerProduce)                                                                                               \
    X(AdtlingQu)                                                                                                       \
    X(AppLanguage)                                                                                                     \
    X(TaskBarSwitch)                                                                                                   \
    X(Reconstruct)                                                                                                     \
    X(AllowanceTimes)                                                                                                  \
    X(UserGuide)                                                                                                       \
    X(shengchan_talk_1)                                                                                                \
    X(shengchan_talk_2)                                                                                                \
    X(HasShowGuideActivity)                                                                                            \
    X(SpePrisonerEventHappended)                                                                                       \
    X(yjs_isfirst)                                                                                                     \
    X(HasShowGuideRenovate)                                                                                            \
    X(HasShowGuidePLine2Build)                                                                                         \
    X(HasShowGuidePermanent)                                                                                           \
    X(HasShowCeilCrowedGuide)                                                                                          \
    X(HasShowGateCrowedGuide)                                                                                          \
    X(lastFocusTime)                                                                                                   \
    X(putintoMoneytext)                                                                                                \
    X(earnMoneytext)                                                                                                   \
    X(realityTime)                                                                                                     \
    X(BigIntegerputintoMoneyBigInteger)                                                                                \
    X(lastAllowanceTime)                                                                                               \
    X(AdsDoubleTimer)                                                                                                  \
    X(AdsDoubleLookAdsNum)

// The list macro above is expanded twice in this class, once to declare a field per key and once
// to collect the fields in All, so a key is added or removed in one place and both follow. The
// spelling of an entry is the key text itself, letter case included: isMusicOn and IsSoundOn start
// differently and must stay so. Renaming an entry compiles once its users are renamed, but reads
// then ask for the new text and not for the one earlier values were saved under.
class GameGamePlayerPrefsKey {
public:
// The # operator turns the entry into a string literal exactly as it is spelled, so X(GateCount)
// becomes a string_view field GateCount holding "GateCount", and name and text cannot drift apart.
// The views point at literals, which live as long as the program, so a key can be kept or passed
// on without copying. Being static constexpr, the fields are implicitly inline, and the header can
// be included in many source files without duplicate definitions. The macro supplies the semicolon
// after each field.
#define PRISON_GAME_PREF_KEY_FIELD(name) static constexpr std::string_view name{#name};
    // This expansion has to stay ahead of All: the initializer of a static member sees only the
    // members declared before it, and All names each of these fields. An entry listed twice would
    // declare the same field twice, so the compiler rejects duplicate keys here. The helper macros
    // are undefined after use, while the list macro stays defined for whoever includes the header.
    PRISON_GAME_PREF_KEYS(PRISON_GAME_PREF_KEY_FIELD)
#undef PRISON_GAME_PREF_KEY_FIELD

#define PRISON_GAME_PREF_KEY_ENTRY(name) name,
    static constexpr std::array All{PRISON_GAME_PREF_KEYS(PRISON_GAME_PREF_KEY_ENTRY)};
#undef PRISON_GAME_PREF_KEY_ENTRY
};

// The element type and size of All are deduced from the list, so nothing else in this header
// states how many keys there are. This check stops the build when an entry is added or dropped
// without changing the number as well: a 47th entry fails until 46 becomes 47. Only the count is
// compared, so a renamed or moved entry passes. Indexes follow the list, from All[0],
// "Guide_first_release", to All[45], "AdsDoubleLookAdsNum"; an entry inserted in the middle shifts
// those after it.
static_assert(GameGamePlayerPrefsKey::All.size() == 46);

} // namespace prison
