#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/game/CBulletinMgr.h"

#include <array>
#include <deque>
#include <string>

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The city's news line under the header: it slides down when a relevant note comes, scrolls the note in, holds it
// 5 s, shows at most three notes in a row (then one line with the number of unread notes) and goes up 10 s after
// the last one. Nothing moves while a screen covers the city. A tap opens the bulletin.
class CBulletinTicker : public CBaseSGBLayer
{
public:
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kScrollTime = 4.0f;
    static constexpr float kHoldTime = 5.0f;
    static constexpr float kHideTime = 10.0f;
    static constexpr int kMaxInRow = 3;

    struct TBTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    struct TMessage
    {
        std::string text;
        int relevance = 0;
        int type = 0;
    };

    ~CBulletinTicker() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    void update(float fDt) override;

    void ShowMessage(const TMessage& message);
    void Hide();
    void OnInfo(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnNoteAdded(CBulletinMgr::TNoteInfo* pNote);

    // 0 slot A, 1 slot B, -1 none.
    int GetCurrent() const { return m_nCurrent; }
    sg2d::SGLabelTTF* GetLabel(int nCarrier) const { return m_carriers[nCarrier].pLabel; }
    sg2d::SGNode* GetCarrier(int nCarrier) const { return m_carriers[nCarrier].pNode; }
    sg2d::SGNode* GetOffersIcon(int nCarrier) const { return m_carriers[nCarrier].pOffers; }
    sg2d::SGNode* GetEventsIcon(int nCarrier) const { return m_carriers[nCarrier].pEvents; }
    sg2d::SGNode* GetIconHolder(int nCarrier) const { return m_carriers[nCarrier].pIcon; }
    sg2d::extension::SGControlButton* GetButton() const { return m_pButton; }
    const std::deque<TMessage>& GetQueue() const { return m_queue; }
    float GetHoldTimer() const { return m_fHoldTimer; }
    float GetHideTimer() const { return m_fHideTimer; }
    float GetShownY() const { return m_fShownY; }
    float GetHiddenY() const { return m_fHiddenY; }
    int GetShownInRow() const { return m_nShownInRow; }
    bool IsSummaryPending() const { return m_bPendingSummary; }

private:
    struct TCarrier
    {
        sg2d::SGNode* pNode = nullptr;
        sg2d::SGLabelTTF* pLabel = nullptr;
        sg2d::SGNode* pIcon = nullptr;
        sg2d::SGNode* pOffers = nullptr;
        sg2d::SGNode* pEvents = nullptr;
    };

    void SlideIn();
    void MoveTo(float fY);
    void ScrollLeft(int nCarrier);
    void Dress(TCarrier& carrier, const TMessage& message);
    void PlaceCarriers();

    float m_fHideTimer = 0.0f;
    float m_fHoldTimer = 0.0f;
    bool m_bPendingSummary = false;
    int m_nShownInRow = 0;
    int m_nCurrent = -1;
    float m_fShownY = 0.0f;
    float m_fHiddenY = 0.0f;
    float m_fStartX = 0.0f;
    float m_fTravel = 0.0f;
    sg2d::sgColor3B m_defaultColour{255, 255, 255};
    std::deque<TMessage> m_queue;
    std::array<TCarrier, 2> m_carriers{};
    // Taps reach the bulletin only while the ticker is down.
    sg2d::extension::SGControlButton* m_pButton = nullptr;
    TEventListener<CBulletinMgr::TNoteInfo*> m_noteListener;
};
