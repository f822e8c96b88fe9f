#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/game/CMatchTeam.h"

class CBarGraph;
class CCustomButton;
class CField;
class CFieldPlayerSlot;
class CHeaderCompBack;
class CMatch;
class CSGBScroll;
class CTeamPlayer;

namespace sg2d
{
class SGLabelTTF;
}

// The live match's substitution screen, open while the match is paused: the line-up on the pitch, the squad's
// strength bars with the changes asked for, the substitutions left, and the player going off beside the one
// coming on. A place tapped on the pitch asks for a bench card; the change counts once confirmed. Leaving lets the
// match run on and drops every change not confirmed.
class CMatchTeamLayer : public TTypedInit<CMatchTeamLayer, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    // The tag of the card of an injured player's place while the substitution lesson runs.
    static constexpr int kInjuredCardTag = 508;

    struct TLayerInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMatch* match = nullptr;
        // Filled by the live screen; not read here.
        void* reserved = nullptr;
        bool tutorial = false;
    };
    using TInfo = TLayerInitInfo;

    // Whether a screen holds the match paused (opened, not left yet): a second opening waits for it to leave.
    static bool IsOpen() { return ms_nOpen > 0; }

    ~CMatchTeamLayer() override;

    [[nodiscard]] bool Init(const TLayerInitInfo& info);
    void Release() override;
    void onExit() override;
    TLayerInfo GetLayerInfo() override { return SlidingScreenInfo(); }
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnChangePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBackPressed(CHeaderCompBack* pHeader = nullptr);

    CMatch* GetMatch() const { return m_pMatch; }
    CField* GetField() const;
    int GetPendingSlot() const { return m_nPendingSlot; }
    bool IsTutorial() const { return m_bTutorial; }
    // Whether the screen still owes the match the resume of the pause it was opened with.
    bool HoldsPause() const { return m_bHoldsPause; }
    CCustomButton* GetChangeButton() const { return m_pChangeBtn; }
    CBarGraph* GetGraph() const { return m_pGraph; }
    CFieldPlayerSlot* GetPlayerOut() const { return m_pPlayerOut; }
    CFieldPlayerSlot* GetPlayerIn() const { return m_pPlayerIn; }
    sg2d::SGLabelTTF* GetTitleLabel() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetStrategyLabel() const { return m_pStrategy; }
    sg2d::SGLabelTTF* GetCounterLabel() const { return m_pCounter; }
    CHeaderCompBack* GetHeader() const { return m_pHeader; }

private:
    CMatchTeam* Squad() const;
    void ShowTitle();
    void ShowCounter();
    void RefreshGraph();
    void ShowPreviews(CTeamPlayer* pOut, CTeamPlayer* pIn, int nPositionKind);
    void MarkInjuredPlaces();
    void OnPendingChangeAdded(const CMatchTeam::TSubstitutionRequest* pRequest);
    void OnPendingChangeRemoved(const CMatchTeam::TSubstitutionRequest* pRequest);
    // Gives the match back its pause, forgets the marked players and drops the changes not confirmed: once for
    // each opening.
    void Leave();
    void Close();

    static inline int ms_nOpen = 0;

    CMatch* m_pMatch = nullptr;
    int m_nPendingSlot = -2;
    bool m_bTutorial = false;
    bool m_bHoldsPause = false;

    CSGBScroll* m_pFieldScroll = nullptr;
    sg2d::SGLabelTTF* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pStrategy = nullptr;
    CCustomButton* m_pChangeBtn = nullptr;
    CBarGraph* m_pGraph = nullptr;
    CFieldPlayerSlot* m_pPlayerOut = nullptr;
    CFieldPlayerSlot* m_pPlayerIn = nullptr;
    sg2d::SGLabelTTF* m_pCounter = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;

    TEventListener<const CMatchTeam::TSubstitutionRequest*> m_addedListener;
    TEventListener<const CMatchTeam::TSubstitutionRequest*> m_removedListener;
    TEventListener<CHeaderCompBack*> m_backListener;
    CScreenCommand m_confirm;
};
