#pragma once

#include "classes/common/game/CGameObject.h"

class CCardData;
class CCardDef;

// The live object of one card over its record and definition: energy and whether it is tired, injured, training
// or able to play, its skills with the penalties of the moment, and the commands that injure, heal or refresh it.
class CCard : public CGameObject
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        bool isNew = false;
    };

    static constexpr int kSkillCount = 3;
    // The skills' indexes, as the card data stores them; none for no skill chosen.
    enum ESkill
    {
        kSkillNone = -1,
        kSkillDefence = 0,
        kSkillControl = 1,
        kSkillAttack = 2,
    };

    static CCard* Create(const TInitInfo& info);

    // Expects a CCard::TInitInfo (a bad cast otherwise).
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    virtual bool IsInjured() const;
    // Injuring and healing go through commands, and only for cards of the user's own universe.
    virtual void Injure();
    virtual void HealInjury();
    virtual bool IsInRightPosition() const { return true; }
    virtual bool IsTraining() const;
    virtual bool CanPlay() const { return !IsInjured() && !IsTired(); }
    virtual float GetEnergy() const;
    virtual float GetMaxEnergy() const { return 100.0f; }
    virtual bool IsTired() const;
    // True when the command manager accepted the energy recovery.
    virtual bool RecoverEnergy();
    virtual int GetTotalSkill(bool bApplyFactors) const;
    // The skill of the index (ESkill); 0 for any other index.
    virtual int GetSkill(int nSkill, bool bApplyFactors) const;

    // Sanction, tiredness and injury together.
    float GetPerformanceFactor() const { return PerformanceFactor(IsTired(), IsInjured()); }
    // Goalkeepers are never sanctioned; otherwise the sanction moves by n within 0 (none) to 2 (sent off).
    int AddSanction(int n);
    int GetMaxSkill(int nSkill) const;

    CCardData* GetCardData() const { return m_pCardData; }
    const CCardDef* GetCardDef() const;
    int GetSanction() const { return m_nSanction; }
    bool IsNew() const { return m_bIsNew; }
    void SetNew(bool bNew) { m_bIsNew = bNew; }
    // Placed in the fusion screen's inputs: the carousel's fusion filter leaves it out.
    bool IsInFusion() const { return m_bInFusion; }
    void SetInFusion(bool bInFusion) { m_bInFusion = bInFusion; }

protected:
    // What Init does once the info is known as a card's: the creators call it without Init's cast.
    bool InitCard(const TInitInfo& info);
    // The energy at or below which a card is tired.
    static float TiredThreshold();
    // The performance factor of the card's sanction with the tiredness and injury given: a final card type asks its
    // own, inline queries for them.
    float PerformanceFactor(bool bTired, bool bInjured) const;
    // The command that injures or heals the card, for a card of the user's own universe.
    void ModifyInjury(bool bHeal);

private:
    // The record as a card record, cast once: a match asks for it at every fatigue and choice query.
    CCardData* m_pCardData = nullptr;
    int m_nSanction = 0;
    bool m_bIsNew = false;
    bool m_bInFusion = false;
};
