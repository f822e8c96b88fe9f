#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <array>
#include <vector>

// One kind of match event that the simulation can draw ("MatchEventDefs.json"): its category, when it may be
// drawn, the positions of the involved players of the attacking side (A) and the defending side (B), its
// card-clash rules, its rareness per pitch zone, its commentary texts and its possible results.
class CMatchEventDef : public CGameObjectDef
{
public:
    static constexpr int kZoneCount = 7;
    using TZoneFlags = std::array<bool, kZoneCount>;
    using TZoneValues = std::array<int32_t, kZoneCount>;

    // The definition types the match and its screens tell apart.
    enum EType : int32_t
    {
        kKickOffFirst = 0,
        kHalfTime = 1,
        kSecondHalfKickOff = 2,
        kFullTime = 3,
        kPlayResumes = 5,
        kFreeKick = 15,
        kCorner = 16,
        kGoalKick = 17,
        kSetPieceFoul = 18,
        kPenalty = 19,
        kKickOff = 20,
        kTiredInjury = 27,
        kNoBreak = 28,
        kTeamTired = 29,
        kPendingAction = 30,
        kSubstitution = 31,
        kFoulCard = 32,
        kWarmUp = 33,
        kAllOutAttack = 34,
        kHoldTheBall = 35,
        kPressHigh = 36,
    };

    // The event categories ("cat"): the whistles are the kick-offs, the half time and the full time.
    enum ECategory : int32_t
    {
        kCategoryPlay = 0,
        kCategoryComment = 1,
        kCategoryChange = 2,
        kCategoryCard = 3,
        kCategoryInjury = 4,
        kCategoryWhistle = 5,
    };

    // How a side's strength is taken in a card clash: target 0 none, 1 "carta" the side's card, 2 "equipo"
    // the side's team; the codes name skills: 0 "D" defence, 1 "J" control, 2 "A" attack, -1 "?" open.
    struct SClashRule
    {
        int32_t nTarget = 0;
        std::vector<int32_t> codes;

        bool operator==(const SClashRule&) const = default;
    };

    struct STextEntry
    {
        std::string strId;
        int32_t nRareza = 1;
        int32_t nMomento = 1;
        int32_t nSituacion = 1;
        TZoneFlags zones{true, true, true, true, true, true, true};
        int32_t nCartaA = -1;
        int32_t nCartaB = -1;
        // The id's number among every text id of the process's match events (see UseSlotOf); -1 until loaded.
        int32_t nUseSlot = -1;

        bool operator==(const STextEntry&) const = default;
    };

    struct SResultEntry
    {
        int32_t nType = 0;
        int32_t nQuality = 1;
        int32_t nProgressMin = 0;
        int32_t nProgressMax = 0;
        int32_t nPowermoveA = 0;
        int32_t nPowermoveB = 0;
        int32_t nSanction = 0;
        TZoneValues weights{};
        std::vector<STextEntry> texts;
        std::string strIcon;
        int32_t nCardA = -1;
        int32_t nCardB = -1;

        bool operator==(const SResultEntry&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    int32_t GetCat() const { return m_nCat; }
    int32_t GetType() const { return m_nType; }
    int32_t GetKind() const { return m_nKind; }
    const std::vector<int32_t>& GetCardA() const { return m_cardA; }
    const std::vector<int32_t>& GetCardB() const { return m_cardB; }
    const SClashRule& GetRulesA() const { return m_rulesA; }
    const SClashRule& GetRulesB() const { return m_rulesB; }
    bool IsCardClash() const { return m_bCardClash; }
    const TZoneValues& GetRareness() const { return m_rareness; }
    const std::vector<STextEntry>& GetTexts() const { return m_texts; }
    const std::vector<SResultEntry>& GetResults() const { return m_results; }
    const std::string& GetIcon() const { return m_strIcon; }

    // A free kick may be played as a clash before the match allows clashes.
    bool IsEarlyClashType() const { return m_nType == kFreeKick; }
    // A uniformly drawn entry of a position list ("cardA" or "cardB"); -1 for an empty list.
    static int32_t PickRandomCard(const std::vector<int32_t>& cards);
    // A number of the text id's own, the same for the life of the process, counting from 0: the match counts the
    // uses of its texts by it.
    static int32_t UseSlotOf(const std::string& strTextId);

private:
    int32_t m_nCat = -1;
    int32_t m_nType = -1;
    int32_t m_nKind = 0;
    std::vector<int32_t> m_cardA;
    std::vector<int32_t> m_cardB;
    SClashRule m_rulesA;
    SClashRule m_rulesB;
    bool m_bCardClash = false;
    TZoneValues m_rareness{1, 1, 1, 1, 1, 1, 1};
    std::vector<STextEntry> m_texts;
    std::vector<SResultEntry> m_results;
    std::string m_strIcon;
};
