#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CDisplayBoard;
class CMatch;
class CMatchEvent;
class CSanctionCardComp;

namespace sg2d
{
class SGParticleSystem;
class SGSprite;
} // namespace sg2d

// The strip of pitch of the live match screen: a ball that rolls with the running match, its trail tinted by the
// initiative, the last event's icon, the flying cards and the LED board that announces every notable event. While
// the board announces, the match holds one pause, given back when the board is idle.
class CMatchFieldComp : public CBaseSGBLayer
{
public:
    static constexpr float kPitchWidth = 234.0f;

    struct TCompInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CMatchFieldComp() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Gives back a pause still held for the board, disconnects from the match and stops the music.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;

    // Connects to the match's ball and initiative signals and shows the ball; the match is not owned.
    void SetMatch(CMatch* pMatch);
    // Starts rolling and the per-frame update.
    void Start();
    void OnMatchEvent(CMatchEvent* pEvent);
    void OnHalfTime() {}
    // Ends the wait on the board at once: the pause held for it is given back and the board cleared.
    void SkipBoard();
    void RestoreBallAfterGoal();
    void OnMatchFinished();

    // Whether the board still shows something.
    bool HasRunningAnimations() const;
    bool IsWaitingForBoard() const { return m_bWaitingForBoard; }
    bool IsCardShowing() const { return m_bCardShowing; }
    bool IsRolling() const { return m_bRolling; }
    CMatch* GetMatch() const { return m_pMatch; }
    CDisplayBoard* GetBoard() const { return m_pBoard; }
    sg2d::SGSprite* GetBall() const { return m_pBall; }
    sg2d::SGNode* GetEventIcon() const { return m_pEventIcon; }
    CSanctionCardComp* GetCard() const { return m_pCard; }

private:
    void OnBallOut(CMatch* pMatch);
    void OnBallIn(CMatch* pMatch);
    void OnInitiativeChanged(CMatch* pMatch);
    // Whether the match runs in fast simulation (or is gone): the pitch then ignores its signals.
    bool IsFast() const;
    void ShowBall(bool bShow);
    void TintTrail();
    float BallX();
    bool IsHomeAttack(const CMatchEvent* pEvent) const;
    void ShowEventIcon(const CMatchEvent* pEvent);
    sg2d::SGSprite* AddIconSprite(const std::string& strFrame);
    void Announce(const CMatchEvent* pEvent);
    void PlayOnBoard(const char* szName, float fDelay, bool bMirrored);
    void WriteOnBoard(const std::string& strText, float fDelay, bool bMirrored, int nArea, int nScroll, float fHold);
    void SpinBallForGoal(bool bHomeScored);
    void ShowCard(bool bRed, bool bHomeAttack);
    void OnCardDone();
    void PlaySound(const CMatchEvent* pEvent);
    // The match holds one pause while the board announces.
    void HoldForBoard();
    void GiveBoardPauseBack();

    sg2d::SGSprite* m_pBall = nullptr;
    sg2d::SGSprite* m_pBallShadow = nullptr;
    sg2d::SGParticleSystem* m_pBallParticles = nullptr;
    sg2d::SGParticleSystem* m_pShotParticles = nullptr;
    sg2d::SGNode* m_pEventIcon = nullptr;
    CDisplayBoard* m_pBoard = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
    sg2d::SGSprite* m_pArrowGlow = nullptr;
    CMatch* m_pMatch = nullptr;
    bool m_bRolling = false;
    float m_fTargetY = 0.0f;
    float m_fInitiative = 0.0f;
    bool m_bWaitingForBoard = false;
    bool m_bCardShowing = false;
    CSanctionCardComp* m_pCard = nullptr;
    sg2d::SGSprite* m_pIconMask = nullptr;
    sg2d::SGSprite* m_pIconImage = nullptr;
    sg2d::SGSprite* m_pIconFrame = nullptr;
    TEventListener<CMatch*> m_ballOut;
    TEventListener<CMatch*> m_ballIn;
    TEventListener<CMatch*> m_initiative;
};
