#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"

#include <array>
#include <set>
#include <string>

class CAnimableNode;
class CBarGraph;
class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CGameViewDirector;
class CHeaderCompFilter;
class CPowerupSpark;
class CShadowLabel;
class CTeamPlayer;

// The team's card picker: the player's own cards in the carousel, narrowed by position with the filter header;
// the card the player pulls up and throws out is the answer. The pitch also sees the team's strength with and
// without the candidate, the training screen how long each skill's next step takes.
class CPlayerCardsLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kTrainingFilter = 3;
    static constexpr int kSkillLabels = 3;

    using TResult = TKeloLatentResult<CCard*>;

    struct SPCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int nSelectedCardId = -1;
        int nPositionFilter = 0;
        int nCardFilter = 0;
        bool bKeepFilteredOut = false;
        std::set<int> categories;
        std::set<std::string> countries;
        bool bEventTeam = false;
        bool bPullEnabled = false;
        bool bOwnedLook = false;
        bool bHideCopiesMark = true;
        int nCompareSlot = -2;
    };
    // What Screens::Open<CPlayerCardsLayer> takes.
    using TInfo = SPCInitInfo;

    // Pushes the picker on the city; its answer is the chosen card, or a failure (-1) when the player left without
    // one. While an earlier answer is pending nothing is pushed and the shared failed result comes back at once.
    static TResult* Show(const SPCInitInfo& info);
    // The picker as a squad place opens it: the place's card preselected, the cards it may take offered.
    static TResult* ShowForPlace(const CTeamCardChooser::TRequest& request);
    static TResult* GetResult() { return &ms_result; }
    static CPlayerCardsLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CPlayerCardsLayer() override;

    void onEnter() override;
    void onExit() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnPushEnd() override {}
    void OnPopEnd() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void SetPositionFilter(int nFilter);
    void OnBackPressed();

    bool IsComparing() const { return m_bComparing; }
    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CHeaderCompFilter* GetHeader() const { return m_pHeader; }
    CAnimableNode* GetPickupHint() const { return m_pPickupHint; }
    CShadowLabel* GetTipLabel() const { return m_pTip; }
    CShadowLabel* GetStateText() const { return m_pText; }
    CBarGraph* GetBarGraphA() const { return m_pBarA; }
    CBarGraph* GetBarGraphB() const { return m_pBarB; }
    sg2d::SGNode* GetComparePanel() const { return m_pComparePanel; }
    sg2d::SGNode* GetTrainingPanel() const { return m_pTrainingPanel; }
    sg2d::SGNode* GetEventNode() const { return m_pEventNode; }
    CShadowLabel* GetSkillLabel(int nSkill) const { return m_skillLabels.at(static_cast<size_t>(nSkill)); }
    CPowerupSpark* GetSpark(int nSkill) const { return m_sparks.at(static_cast<size_t>(nSkill)); }
    CShadowLabel* GetTitleLabel() const { return m_pTitle; }

private:
    void CreateCardFlow(const SPCInitInfo& info);
    void UpdateHint();
    void SetupComparison();
    void UpdateComparison();
    void UpdateCardInfo(CCardFlowCard* pComponent);
    void UpdateSkillTimes(const CCard& card);
    void UpdateStateText(CCardFlowCard* pComponent);
    void ForgetComparedPlayer();
    void ConnectHeader();
    void OnCardPicked(CCardFlowCard* pComponent);
    void OnSelectionChanged(CCardFlowCard* pComponent);
    void OnCardEligible(CCardFlowCard* pComponent);
    void OnCardRecordChanged(CCardData* pCard);
    void OnBack(CHeaderCompFilter*) { OnBackPressed(); }
    void OnAll(CHeaderCompFilter*) { SetPositionFilter(0); }
    void OnGK(CHeaderCompFilter*) { SetPositionFilter(1); }
    void OnDF(CHeaderCompFilter*) { SetPositionFilter(2); }
    void OnMF(CHeaderCompFilter*) { SetPositionFilter(3); }
    void OnFW(CHeaderCompFilter*) { SetPositionFilter(4); }

    static inline TResult ms_result;

    bool m_bPullEnabled = false;
    int m_nCardFilter = 0;
    int m_nCompareSlot = -2;
    bool m_bComparing = false;
    bool m_bEventTeam = false;
    // The candidate at the compare place, set over the team's line-up when the strengths are computed.
    CTeamPlayer* m_pCompared = nullptr;
    std::array<CPowerupSpark*, kSkillLabels> m_sparks{};

    std::array<TEventListener<CHeaderCompFilter*>, 6> m_headerListeners;
    TEventListener<CCardFlowCard*> m_pickedListener;
    TEventListener<CCardFlowCard*> m_selectionListener;
    TEventListener<CCardFlowCard*> m_eligibleListener;
    TEventListener<CCardData*> m_recordListener;

    CCardFlow* m_pCardFlow = nullptr;
    CHeaderCompFilter* m_pHeader = nullptr;
    CAnimableNode* m_pPickupHint = nullptr;
    CShadowLabel* m_pTip = nullptr;
    CShadowLabel* m_pText = nullptr;
    CBarGraph* m_pBarA = nullptr;
    CBarGraph* m_pBarB = nullptr;
    sg2d::SGNode* m_pComparePanel = nullptr;
    sg2d::SGNode* m_pTrainingPanel = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    std::array<CShadowLabel*, kSkillLabels> m_skillLabels{};
    sg2d::SGNode* m_pEventNode = nullptr;
};
