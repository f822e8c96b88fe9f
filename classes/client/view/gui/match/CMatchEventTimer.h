#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "sg2d/cocoa/SGRef.h"

class CCardClashTimer;
class CMatchEventDef;

namespace sg2d
{
class SGProgressFromTo;
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// The round clock of a match event while the player picks a card: the event's icon inside a ring that fills as
// the time runs out, a looped tick that turns urgent in the last quarter, an out-of-time effect, and a signal
// when the time is up. It can hide its event behind a question mark until it starts and mark the side it is for.
class CMatchEventTimer : public TTypedInit<CMatchEventTimer, CBaseSGBLayer>
{
public:
    static constexpr float kLongestFrame = 0.1f;
    static constexpr float kWarnShare = 0.25f;
    static constexpr float kFirstPhasePercent = 75.0f;

    struct TTimerInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CMatchEventDef* definition = nullptr;
        // The event stays a question mark until the clock starts.
        bool hidden = false;
    };

    CMatchEventTimer();
    ~CMatchEventTimer() override;

    [[nodiscard]] bool Init(const TTimerInitInfo& info);
    void Release() override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void onEnter() override;
    void update(float fDt) override;

    // Tints the clock for the home side (green) or the other (red).
    void SetSide(bool bHome);
    void Start(float fDuration);
    void Pause() { m_bPaused = true; }
    void Resume() { m_bPaused = false; }
    void ShowPerks(bool bOn);
    // Silences the clock, hides its ring and stops the countdown.
    void Stop();

    const CMatchEventDef* GetDefinition() const { return m_pDefinition; }
    float GetTimeLeft() const { return m_fTimeLeft; }
    bool IsPaused() const { return m_bPaused; }
    bool IsHidden() const { return m_bHidden; }
    bool IsTicking() const { return m_nSoundId != -1; }
    bool IsInSecondPhase() const { return m_bSecondPhase; }
    sg2d::SGProgressTimer* GetRing() const { return m_pRing; }
    sg2d::SGSprite* GetColouredMask() const { return m_pColouredMask; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }
    CCardClashTimer* GetOutOfTimeEffect() const { return m_pNoTime; }

    TEvent<CMatchEventTimer*> m_evExpired;

private:
    void StopSound();
    void ForgetFirstPhase();
    sg2d::SGSprite* AddIcon(const std::string& strFrame);

    CCardClashTimer* m_pNoTime = nullptr;
    sg2d::SGSprite* m_pHalo = nullptr;
    sg2d::SGSprite* m_pCircle = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;

    const CMatchEventDef* m_pDefinition = nullptr;
    sg2d::SGProgressTimer* m_pRing = nullptr;
    sg2d::SGRef<sg2d::SGProgressFromTo> m_pFirstPhase;
    sg2d::SGSprite* m_pColouredMask = nullptr;
    int m_nSoundId = -1;
    float m_fTimeLeft = 0.0f;
    float m_fWarnAt = 0.0f;
    bool m_bPaused = true;
    bool m_bHidden = false;
    bool m_bSecondPhase = false;
};
