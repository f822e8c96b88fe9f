#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/common/data/TTeamProfile.h"

class CAnimableNode;
class CCard;
class CCardClashBoard;
class CCardFlowCard;
class CCustomBMFontLabel;
class CCustomParticleSystem;
class CMatchEvent;
class CMatchPowerMove;
class CKeloLatentResult;
class CTeamPlayer;
template <typename T> class TKeloLatentResult;

namespace sg2d
{
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// A card clash staged on the live match screen: one card of each side brought in (the player's chosen when the
// event has none yet), struck together, compared skill by skill on both scoreboards, perk bonuses added and the
// winner declared, after which it tells its owner it has finished. The owner resolves the event on the match.
class CCardClashComp : public TTypedInit<CCardClashComp, CBaseSGBSlot>
{
public:
    static constexpr float kFirstCardDelay = 0.2f;
    static constexpr float kCardSlide = 200.0f;
    static constexpr float kStepInterval = 1.2f;
    static constexpr float kLocalRotation = -4.0f;
    static constexpr float kVisitorRotation = 4.0f;
    static constexpr int kComparisonLesson = 56105;

    struct TCompInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TCompInitInfo() { slotType = TLayoutClassName<CCardClashComp>::kName; }
        const TTeamProfile* localProfile = nullptr;
        const TTeamProfile* visitorProfile = nullptr;
        // Null prepares the component without staging a clash.
        CMatchEvent* event = nullptr;
        bool tutorial = false;
    };

    ~CCardClashComp() override;

    [[nodiscard]] bool Init(const TCompInitInfo& info);
    void Release() override;
    void onEnter() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Stops the clash where it stands: no later step runs and nothing more is fired.
    void Stop();

    CMatchEvent* GetEvent() const { return m_pEvent; }
    CTeamPlayer* GetLocalPlayer() const { return m_pLocalPlayer; }
    CTeamPlayer* GetVisitorPlayer() const { return m_pVisitorPlayer; }
    bool IsLocalFirst() const { return m_bLocalFirst; }
    bool IsLocalCardMissing() const { return m_bLocalCardMissing; }
    bool IsLocalWon() const { return m_bLocalWon; }
    bool IsFinished() const { return m_bFinished; }
    // The clash is a step of the match's lessons: its comparisons wait for theirs and the picker for its own.
    bool IsTutorial() const { return m_bTutorial; }
    bool IsPicking() const { return m_pPicker != nullptr; }
    int GetStep() const { return m_nStep; }
    int GetTutorialAction() const { return m_nTutorialAction; }
    CCardFlowCard* GetCard(bool bLocal) const { return bLocal ? m_pCardLocal : m_pCardVisitor; }
    CCardClashBoard* GetBoard(bool bLocal) const { return bLocal ? m_pBoardLocal : m_pBoardVisitor; }
    CCustomBMFontLabel* GetResultLabel(bool bWin) const { return bWin ? m_pWinLabel : m_pLoseLabel; }
    CAnimableNode* GetPerkMarker(bool bLocal) const { return bLocal ? m_pPerksLocal : m_pPerksVisitor; }
    CAnimableNode* GetMovingLines() const { return m_pMovingLines; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }

    TEvent<CCardClashComp*> OnClashFinished;
    TEvent<CCardClashComp*> OnLocalCardPlaced;
    TEvent<CCardClashComp*> OnVisitorCardPlaced;
    TEvent<CCardClashComp*> OnComparisonStarted;

private:
    void StartClash();
    void InitCard(CCardFlowCard* pCard, const TTeamProfile& profile, CTeamPlayer* pPlayer, float fOffset);
    void BuildEventIcon();
    void ReleaseParts();
    // The power move whose step this clash is, or null.
    CMatchPowerMove* StepPowerMove() const;
    // Hands the local card to the event (through the power move for its steps) and shows it.
    void SettleLocalCard(CTeamPlayer* pPlayer);
    int BonusOf(bool bLocal) const;

    void OpenCardPicker(float fDt = 0.0f);
    void OnCardPicked(CKeloLatentResult* pResult);
    // The local card the match would send itself (the least tired candidate), or none.
    void TakeMatchCard();
    // Stops listening to an open picker and closes it.
    void DropPicker();
    void PlaceLocalCard(float fDt = 0.0f);
    void PlaceVisitorCard(float fDt = 0.0f);
    void ClashCards(float fDt = 0.0f);
    void PlayClashSound(float fDt = 0.0f);
    void BeginSteps(float fDt = 0.0f);
    void StartComparisons();
    void ShowNextStep(float fDt = 0.0f);
    void ShowPerks(float fDt = 0.0f);
    void ShowResult(float fDt = 0.0f);
    void ShowResultText(float fDt = 0.0f);
    void Finish(float fDt = 0.0f);

    // Layout members.
    CCardFlowCard* m_pCardLocal = nullptr;
    CCardFlowCard* m_pCardVisitor = nullptr;
    CCardClashBoard* m_pBoardLocal = nullptr;
    CCardClashBoard* m_pBoardVisitor = nullptr;
    CCustomBMFontLabel* m_pWinLabel = nullptr;
    CCustomBMFontLabel* m_pLoseLabel = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackHalo = nullptr;
    CAnimableNode* m_pMovingLines = nullptr;
    sg2d::SGNode* m_pCardHalos = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    CAnimableNode* m_pRayo = nullptr;
    CAnimableNode* m_pPerksLocal = nullptr;
    CAnimableNode* m_pPerksVisitor = nullptr;
    CCustomParticleSystem* m_pParticlesVS = nullptr;
    CCustomParticleSystem* m_pParticlesBig = nullptr;
    CCustomParticleSystem* m_pParticlesSmall = nullptr;

    TTeamProfile m_localProfile;
    TTeamProfile m_visitorProfile;
    CMatchEvent* m_pEvent = nullptr;
    CTeamPlayer* m_pLocalPlayer = nullptr;
    CTeamPlayer* m_pVisitorPlayer = nullptr;
    int m_nStep = 0;
    // The comparisons the clash holds (only skills both sides list are compared), at most three.
    int m_nComparisons = 0;
    bool m_bLocalFirst = false;
    bool m_bLocalCardMissing = false;
    bool m_bLocalWon = false;
    bool m_bTutorial = false;
    bool m_bFinished = false;
    int m_nTutorialAction = -1;
    // The picker's answer while the player picks the local card.
    TKeloLatentResult<CCard*>* m_pPicker = nullptr;
    // The cards' places in the layout, where they come to rest.
    float m_fLocalRestX = 0.0f;
    float m_fVisitorRestX = 0.0f;
    bool m_bRestKnown = false;
};
