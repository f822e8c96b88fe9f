#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "sg2d/cocoa/SGRef.h"

#include <map>
#include <string>

class CBarGraph;
class CChampionship;
class CGameViewDirector;
class CMatch;
class CMiniFieldComp;
class CPlayerSlotL;
class CPlayerSlotR;
class CShadowLabel;
class CShopPackDef;
class CTeam;
#include "classes/client/view/gui/widgets/CWaitPopup.h"

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The last screen before a match: both line-ups, formations, strategies and strengths face to face while the
// match is prepared; the player plays it live or has it simulated straight to the result.
class CMatchPreviousInfo : public TTypedInit<CMatchPreviousInfo, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr int kLineupSlots = 11;
    // Done once the first match's simulation was explained: skip is offered from then on.
    static constexpr int kSkipTutorial = 56118;

    struct TMPIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CChampionship* pChampionship = nullptr;
        // The statistics screen under this one, which leaves with it (retained while held); may be null.
        CSceneLayer* pStatistics = nullptr;
    };
    using TInfo = TMPIInitInfo;

    static CMatchPreviousInfo* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CMatchPreviousInfo() override;

    [[nodiscard]] bool Init(const TMPIInitInfo& info);
    void Release() override;
    void OnPushEnd() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSkip(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CTeam* GetLocalTeam() const { return m_pLocalTeam; }
    CTeam* GetRivalTeam() const { return m_pRivalTeam; }
    const CShopPackDef* GetOfferedPack() const { return m_pOfferedPack; }
    sg2d::extension::SGControlButton* GetSkipButton() const { return m_pSkip; }
    sg2d::extension::SGControlButton* GetPlayButton() const { return m_pPlay; }
    CPlayerSlotL* GetLocalSlot(int nKey) const;
    CPlayerSlotR* GetRivalSlot(int nKey) const;
    sg2d::SGNode* GetStar(bool bLocal) const { return bLocal ? m_pLocalStar : m_pRivalStar; }
    sg2d::SGNode* GetCrest(bool bLocal) const { return bLocal ? m_pLocalCrest : m_pRivalCrest; }
    // The first pack a video may give for this match, as the offer picks it; null when none.
    static const CShopPackDef* FindPowerupPack();

private:
    void FillTeams();
    void FillLineUps();
    void OnMatchPrepared(bool bDone);
    void OnLocalTeamChanged(CTeam* pTeam);
    bool OfferPowerup();
    void OnPowerupOfferClosed(CKeloLatentResult* pResult);
    void OnSimulateConfirmed(CKeloLatentResult* pResult);
    void StartLiveMatch();
    void SimulateMatch();
    void OnSimulationStarted(bool bDone);
    void OnSimulatedMatchFinished(CMatch* pMatch);
    // The match cannot go on: the player hears why and is back on the statistics screen.
    void BackToStatistics();
    // Removes the wait popup, this screen and the statistics screen, each by reference.
    void Leave(bool bWithThis);
    void RemoveWaitPopup();

    CTeam* m_pLocalTeam = nullptr;
    CTeam* m_pRivalTeam = nullptr;
    CChampionship* m_pChampionship = nullptr;
    sg2d::SGRef<CSceneLayer> m_pStatistics;
    sg2d::SGRef<CWaitPopup> m_pWaitPopup;
    std::map<std::string, CShadowLabel*> m_labels;
    sg2d::SGLabelTTF* m_pVersus = nullptr;
    CBarGraph* m_pLocalGraph = nullptr;
    CBarGraph* m_pRivalGraph = nullptr;
    sg2d::extension::SGControlButton* m_pSkip = nullptr;
    sg2d::extension::SGControlButton* m_pPlay = nullptr;
    CMiniFieldComp* m_pLocalField = nullptr;
    CMiniFieldComp* m_pRivalField = nullptr;
    sg2d::SGNode* m_pLocalStar = nullptr;
    sg2d::SGNode* m_pRivalStar = nullptr;
    sg2d::SGNode* m_pLocalCrest = nullptr;
    sg2d::SGNode* m_pRivalCrest = nullptr;
    std::map<int, CPlayerSlotL*> m_localSlots;
    std::map<int, CPlayerSlotR*> m_rivalSlots;
    bool m_bSimulate = false;
    // The preparation failed before the screen was pushed.
    bool m_bBackOnPushEnd = false;
    const CShopPackDef* m_pOfferedPack = nullptr;
    TEventListener<CMatch*> m_matchListener;
    TEventListener<CTeam*> m_teamListener;
    CScreenCommand m_prepare;
    CScreenCommand m_popup;
};
