#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/common/data/TTeamProfile.h"

#include <array>

class CCard;
class CCardData;
class CCardDef;
class CCardFlow;
class CCardLevel;
class CGameViewDirector;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The one drawn football card: an owned card or a bare definition composed from its background, shirt, face and
// flag, with its name, position, total and skills, category frame, modifier or perk face, marks and level badge,
// and its own raise, lower, stack, shine and level-up animations. It holds no game logic.
class CCardFlowCard : public TTypedInit<CCardFlowCard, CBaseSGBLayer>
{
public:
    static constexpr int kSkillCount = 3;
    static constexpr int kCategoryCount = 5;
    static constexpr int kPropCount = 4;

    struct TCFCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        TTeamProfile teamProfile;
        CCard* pCard = nullptr;
        const CCardDef* pCardDef = nullptr;
        bool bRandomTilt = false;
        bool bHideNewMark = false;
        bool bHideCopiesMark = true;
        bool bHideShadow = false;
        bool bShine = true;
        bool bBigTotal = false;
        bool bAlbum = false;
        bool bOwnedLook = false;
        bool bHideMaxSkills = false;
        bool bBaseSkillsOnly = false;
        int nHighlightPerk = -1;
        bool bGreyed = false;
        CCardFlow* pHostFlow = nullptr;
    };

    static CCardFlowCard* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // The card the node shows: the node itself, or the card a layout placeholder holds.
    static CCardFlowCard* Under(sg2d::SGNode* pNode);
    // The shine's tint for a category (-1: no definition).
    static sg2d::sgColor3B ShineColorOf(int nCategory);
    // -1 without a definition, 2 a perk card, 1 a special card, 0 a normal one.
    static int KindOf(const CCardDef* pDef);

    ~CCardFlowCard() override;

    [[nodiscard]] bool Init(const TCFCInitInfo& info);
    void Release() override;
    void onEnter() override;
    void update(float dt) override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetCard(CCard* pCard);
    void SetCardDef(const CCardDef* pDef);
    // Values only: skills, marks and the level badge; faces and frames stay.
    void RefreshCard(CCard* pCard);
    void SetAlbumMode(bool bAlbum, bool bHideStats);
    void SetGreyed(bool bGreyed);
    void ShowFront(float fDuration);
    void SendBack(float fDuration);
    void PlayShine(float fDuration);
    void SetStacked(bool bStacked);
    void Unstack();
    void LeaveStack(float fDuration);
    void ReturnToStack(float fDuration);
    void PulseSkill(int nSkill);
    void SetShowLevelBadge(bool bShow);
    void ShowPreviousLevelValues();
    void AnimateLevelUp(float fDuration);

    CCard* GetCard() const { return m_pCard; }
    const CCardDef* GetCardDef() const { return m_pDef; }
    int GetKind() const { return m_nKind; }
    bool IsRaised() const { return m_bRaised; }
    bool IsStacked() const { return m_bStacked; }
    bool IsGreyed() const { return m_bGreyed; }
    bool IsAlbum() const { return m_bAlbum; }
    bool IsHideStats() const { return m_bHideStats; }
    bool IsCounting() const { return m_bCounting; }
    sg2d::SGSprite* GetBackgroundSprite() const { return m_pBackground; }
    sg2d::SGNode* GetFaceSprite() const { return m_pFace; }
    sg2d::SGSprite* GetFlagSprite() const { return m_pFlag; }
    CCardLevel* GetLevelBadge() const { return m_pLevelBadge; }
    // A member bound from the layout by its name, or null.
    sg2d::SGNode* Member(const char* szName) const;
    CShadowLabel* Label(const char* szName) const;

private:
    struct SBound
    {
        const char* szName;
        sg2d::SGNode* pNode;
    };

    void RefreshAll();
    void RefreshBackground();
    void RefreshShirt();
    void RefreshFace();
    void RefreshFlag();
    void RefreshShineColor();
    void RefreshName();
    void RefreshPosition();
    void RefreshModeLook();
    void RefreshSkills();
    void RefreshMarks();
    void RefreshPerk(bool bOn);
    void RefreshSpecial(bool bOn);
    void ShowCategoryFrame(int nCategory, bool bAlbum);
    void ShowSkillValues(int nSkillOffset, int nMaxOffset);
    void PlaceSkillValue(int nSkill);
    void PlayIdle();
    void OnShineTimer(float);
    void OnCountStart(float);
    void OnNameChanged(CCardData* pCard);
    void ConnectNameListener();
    void Desaturate(sg2d::SGNode* pNode) const;
    void ReplaceGenerated(sg2d::SGNode*& pOld, sg2d::SGNode* pNew, sg2d::SGNode* pContainer);
    bool HostSuppressesBadge() const;
    float RestAngle() const;

    std::vector<SBound> m_members;
    sg2d::SGNode* m_pRoot = nullptr;
    sg2d::SGNode* m_pShadow = nullptr;
    sg2d::SGNode* m_pUnselection = nullptr;
    sg2d::SGNode* m_pShine = nullptr;
    sg2d::SGNode* m_pNewBadge = nullptr;
    sg2d::SGNode* m_pNewMark = nullptr;
    CCardLevel* m_pLevelBadge = nullptr;
    sg2d::SGNode* m_pLevelHolder = nullptr;

    TTeamProfile m_teamProfile;
    CCard* m_pCard = nullptr;
    const CCardDef* m_pDef = nullptr;
    CCardFlow* m_pHostFlow = nullptr;
    int m_nKind = -1;
    int m_nHighlightPerk = -1;
    bool m_bRandomTilt = false;
    bool m_bHideNewMark = false;
    bool m_bHideCopiesMark = true;
    bool m_bShineOn = true;
    bool m_bBigTotal = false;
    bool m_bAlbum = false;
    bool m_bOwnedLook = false;
    bool m_bHideMaxSkills = false;
    bool m_bBaseSkillsOnly = false;
    bool m_bGreyed = false;
    bool m_bRaised = false;
    bool m_bStacked = false;
    bool m_bHideStats = false;
    bool m_bShowLevelBadge = true;
    bool m_bPendingRefresh = false;
    sg2d::SGPoint m_shadowPosition;
    float m_fMarkHeight = 0;
    // The skill values' layout places, beside their maxima.
    std::array<sg2d::SGPoint, kSkillCount> m_valuePositions{};
    bool m_bCounting = false;
    float m_fElapsed = 0;
    float m_fCountDuration = 0;
    sg2d::SGSprite* m_pBackground = nullptr;
    sg2d::SGNode* m_pFace = nullptr;
    sg2d::SGSprite* m_pFlag = nullptr;
    TEventListener<CCardData*> m_nameListener;
};
