#pragma once

#include "classes/common/data/CGameObjectDef.h"

// The modifier bonuses of cards, summed by CCardDef::AddModifierBonuses (the caller zeroes it first).
struct SCardSkillBonus
{
    int32_t nAbsolute[3] = {0, 0, 0};
    float fPercent[3] = {0.0f, 0.0f, 0.0f};
};

// One player card ("CardDefs.json"): position (0 GK, 1 DF, 2 MF, 3 FW), quality category (0 basic, 1 bronze,
// 2 silver, 3 gold, 4 diamond), rarity, names, face, country, skills and their ceilings, an optional perk, up to
// two modifiers and the premium price.
class CCardDef : public CGameObjectDef
{
public:
    // The quality categories ("category").
    enum ECategory : int32_t
    {
        kCategoryBasic = 0,
        kCategoryBronze = 1,
        kCategorySilver = 2,
        kCategoryGold = 3,
        kCategoryDiamond = 4,
    };

    // The positions ("type"), the player's line on the pitch.
    enum EPosition : int32_t
    {
        kPositionGoalkeeper = 0,
        kPositionDefender = 1,
        kPositionMidfielder = 2,
        kPositionForward = 3,
    };
    static constexpr int kPositionCount = 4;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // "GK", "DF", "MF", "FW" for 0 to 3, else empty.
    static std::string GetPositionCode(unsigned int uPosition);
    // The text id of the category (localized when asked), empty outside 0 to 4.
    static std::string GetCategoryText(int nCategory, bool bLocalize);
    // The balance definition's card offer discount (0 without one).
    static int32_t GetOfferDiscount();

    int32_t GetTotalSkill() const { return m_nSkill1 + m_nSkill2 + m_nSkill3; }
    // The premium price after the offer discount, truncated.
    int32_t GetOfferPrice() const;
    // The balance definition's injury recovery cost of the card's category (0 when it has none).
    int32_t GetRecoveryCost() const;
    void AddModifierBonuses(SCardSkillBonus& bonus) const;

    int32_t GetType() const { return m_nType; }
    int32_t GetCategory() const { return m_nCategory; }
    int32_t GetNumber() const { return m_nNumber; }
    int32_t GetModifier1() const { return m_nModifier1; }
    int32_t GetModifier2() const { return m_nModifier2; }
    int32_t GetPremium() const { return m_nPremium; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetSurname() const { return m_strSurname; }
    const std::string& GetDesc() const { return m_strDesc; }
    const std::string& GetCountry() const { return m_strCountry; }
    int32_t GetMaxSkill1() const { return m_nMaxSkill1; }
    int32_t GetMaxSkill2() const { return m_nMaxSkill2; }
    int32_t GetMaxSkill3() const { return m_nMaxSkill3; }
    int32_t GetSkill1() const { return m_nSkill1; }
    int32_t GetSkill2() const { return m_nSkill2; }
    int32_t GetSkill3() const { return m_nSkill3; }
    const std::string& GetVisualID() const { return m_strVisualID; }
    const std::string& GetShirtId() const { return m_strShirtId; }
    int32_t GetPerkID() const { return m_nPerkID; }
    int32_t GetPerkPoints() const { return m_nPerkPoints; }
    int32_t GetRarity() const { return m_nRarity; }

private:
    int32_t m_nType = -1;
    int32_t m_nCategory = -1;
    int32_t m_nNumber = -1;
    int32_t m_nModifier1 = 0;
    int32_t m_nModifier2 = 0;
    int32_t m_nPremium = 0;
    std::string m_strName;
    std::string m_strSurname;
    std::string m_strDesc;
    std::string m_strCountry = "ESP";
    int32_t m_nMaxSkill1 = 0;
    int32_t m_nMaxSkill2 = 0;
    int32_t m_nMaxSkill3 = 0;
    int32_t m_nSkill1 = 0;
    int32_t m_nSkill2 = 0;
    int32_t m_nSkill3 = 0;
    std::string m_strVisualID;
    std::string m_strShirtId;
    int32_t m_nPerkID = -1;
    int32_t m_nPerkPoints = 0;
    int32_t m_nRarity = 1;
};
