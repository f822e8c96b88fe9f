#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CResourceRowTooltip.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "classes/common/data/CEventDef.h"

#include <string>
#include <vector>

class CBaseSGBSlot;
class CCustomButton;
class CEventData;
class CEventList;
class CHeaderCompBack;
class CProfileNode;
class CShadowLabel;
class CTeam;
class CTimerComponent;
class CVList;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// One game event in full: icon, title, description, countdown and progress, its rule, its rewards by step or by
// ranking place, and the buttons to enter its challenges, see its ranking or collect its reward. While it is shown
// the event is the one the event manager edits.
class CEventInfo : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct EIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CEventData* event = nullptr;
        CEventList* list = nullptr;
    };
    // What Screens::Open<CEventInfo> takes.
    using TInfo = EIInitInfo;

    ~CEventInfo() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnPopEnd() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnEnterPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCollectPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The step texts of the reward list, one per step: the threshold, or for a ranked event the range of places it
    // covers ("4 - 10") and the rest text on the last step.
    static std::vector<std::string> StepTexts(const std::vector<CEventDef::TRewardStep>& steps, bool bRanked);

    CEventData* GetEvent() const { return m_pEvent; }
    // A bound member by its layout name; the typed look-ups answer null for a member of another kind.
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetMember(const char* szName) const;
    CCustomButton* GetButton(const char* szName) const;
    CVList* GetList(const char* szName) const;
    sg2d::extension::SGScale9Sprite* GetHeaderBackground() const { return m_pHeaderBackground; }
    CTimerComponent* GetTimer() const { return m_pTimer; }
    CTeam* GetEventTeam() const { return m_pEventTeam; }
    bool IsWaiting() const { return m_command.IsWaitShown(); }
    CResourceRowTooltip& GetTooltip() { return m_tooltip; }

private:
    static const CMemberTable<CEventInfo>& Members();
    const CEventDef* Def() const;
    bool IsChallenge() const;
    bool CanCollect() const;
    // The collect button of the screen's look: the counted events' own, or the ranked and challenge one.
    CCustomButton* CollectButton() const;
    void Fill();
    void ShowRanked();
    void ShowCompetition();
    void ShowReady();
    void ShowOver();
    // The ready and over looks: the header's colour, entering closed, collecting as the command allows.
    void ShowEnd(const sg2d::sgColor3B& colour);
    void UpdateCounter();
    void FillRules();
    void FillRewards(CVList* pList);
    void OnEventChanged(CEventData* pEvent);
    void OnWarningClosed(bool bAccepted);
    void Collect();
    void OnCollectDone(bool bDone);
    void OnRuleTapped(CBaseSGBSlot* pRow);
    void SetHeaderColour(const sg2d::sgColor3B& colour);
    // Lets go of the event team this screen made, taking it out of the player's override first.
    void DropEventTeam();

    CEventData* m_pEvent = nullptr;
    CEventList* m_pList = nullptr;
    CTeam* m_pEventTeam = nullptr;
    CScreenCommand m_command;
    CScreenCommand m_warning;
    CResourceRowTooltip m_tooltip;
    TEventListener<CEventData*> m_changed;
    TEventListener<CBaseSGBSlot*> m_ruleTapped;

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pRulesCaption = nullptr;
    CShadowLabel* m_pRewardsCaption = nullptr;
    CShadowLabel* m_pStars = nullptr;
    CShadowLabel* m_pCounter = nullptr;
    CShadowLabel* m_pRankingCaption = nullptr;
    CShadowLabel* m_pPositionCaption = nullptr;
    CShadowLabel* m_pScoreCaption = nullptr;
    CShadowLabel* m_pPosition = nullptr;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pTeam = nullptr;
    CShadowLabel* m_pScore = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::SGNode* m_pCountedButtons = nullptr;
    sg2d::SGNode* m_pOtherButtons = nullptr;
    sg2d::SGNode* m_pRankedPart = nullptr;
    sg2d::SGNode* m_pCompetitionPart = nullptr;
    sg2d::SGNode* m_pChallengeDecoration = nullptr;
    sg2d::SGNode* m_pStarDisplay = nullptr;
    CProfileNode* m_pCrest = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;
    sg2d::extension::SGScale9Sprite* m_pHeaderBackground = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    CVList* m_pRules = nullptr;
    CVList* m_pRewards = nullptr;
    CVList* m_pRankedRewards = nullptr;
    CCustomButton* m_pCollect = nullptr;
    CCustomButton* m_pCollectRanked = nullptr;
    CCustomButton* m_pEnter = nullptr;
};
