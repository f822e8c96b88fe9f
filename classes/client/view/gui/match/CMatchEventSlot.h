#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include <string>

class CMatchEvent;
class CPowerMoveSteps;
class CMatchPowerMove;
class CMatchTeam;
class CShadowLabel;
class CTeamPlayer;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One bar of the live match's event list: the minute, the event text, a bar tinted for the side it favoured, the
// event icon and the players involved; a power move shows its name. Collapsing turns the bar into a thin arrow
// green for the player's side and red for the rival's.
class CMatchEventSlot : public TTypedInit<CMatchEventSlot, CExpandableSlot>
{
public:
    enum EMode : int
    {
        kModePowerMove = 0,
        kModePending = 1,
        kModeResolved = 2,
    };

    struct TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CMatchEventSlot>::kName; }
        int mode = kModeResolved;
        CMatchEvent* event = nullptr;
        CMatchPowerMove* powerMove = nullptr;
    };

    static const sg2d::sgColor3B kBlue;
    static const sg2d::sgColor3B kGreen;
    static const sg2d::sgColor3B kRed;

    ~CMatchEventSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Shows the arrow in place of the bar, tinted for the side the event favoured.
    void Collapse(bool bAnimated) override;
    void OnTapped() override {}

    // The clash reveals a side's card: its player takes the side's icon. False without an event.
    bool ShowLocalPlayer(bool bAnimated);
    bool ShowRivalPlayer(bool bAnimated);

    int GetMode() const { return m_nMode; }
    CMatchEvent* GetEvent() const { return m_pEvent; }
    CMatchPowerMove* GetPowerMove() const { return m_pPowerMove; }
    CPowerMoveSteps* GetSteps() const { return m_pSteps; }
    bool IsCollapsedToArrow() const { return m_bArrowShown; }
    // Whether the collapsed arrow stands for the player's side.
    bool FavoursLocalSide() const;
    const sg2d::sgColor3B& GetBarColor() const { return m_barColor; }
    sg2d::SGNode* GetNode(const char* szMember) const;
    sg2d::SGLabelTTF* GetMinuteLabel() const { return m_pMinute; }
    sg2d::SGLabelTTF* GetOvertimeLabel() const { return m_pOvertime; }
    sg2d::SGLabelTTF* GetTextLabel() const { return m_pText; }
    CShadowLabel* GetPowerMoveLabel() const { return m_pPowerMoveName; }

private:
    void SetMinute(int nHalf, int nMinute);
    void AddPlayerIcon(sg2d::SGNode* pHolder, CTeamPlayer* pPlayer, bool bLocalSide);
    void SetPendingIcon(sg2d::SGNode* pHolder);
    void SetEventIcon(sg2d::SGNode* pHolder);
    void AddWarningIcon(sg2d::SGNode* pHolder);
    void AddIconLayers(sg2d::SGNode* pHolder, const std::string& strIcon, bool bFlipped, bool bTintedMask);
    void SetBarColor(const sg2d::sgColor3B& color);
    void InitPending();
    void InitResolved();
    void InitPowerMove();
    bool IsLocal(const CMatchTeam* pTeam) const;
    // The team the event's result favours: the attacker when its quality is below 3.
    CMatchTeam* ScoringSide() const;

    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    sg2d::SGNode* m_pArrow = nullptr;
    sg2d::SGNode* m_pRightIcon = nullptr;
    sg2d::SGNode* m_pCenterIcon = nullptr;
    sg2d::SGNode* m_pLeftIcon = nullptr;
    sg2d::SGLabelTTF* m_pMinute = nullptr;
    sg2d::SGLabelTTF* m_pOvertime = nullptr;
    sg2d::SGLabelTTF* m_pText = nullptr;
    sg2d::SGNode* m_pTacticalNode = nullptr;
    sg2d::SGLabelTTF* m_pTacticalLabel = nullptr;
    sg2d::extension::SGScale9Sprite* m_pTacticalBG = nullptr;
    CPowerMoveSteps* m_pSteps = nullptr;
    CShadowLabel* m_pPowerMoveName = nullptr;

    int m_nMode = kModeResolved;
    CMatchEvent* m_pEvent = nullptr;
    CMatchPowerMove* m_pPowerMove = nullptr;
    bool m_bLocalPlayerShown = false;
    bool m_bRivalPlayerShown = false;
    bool m_bArrowShown = false;
    sg2d::sgColor3B m_barColor{255, 255, 255};
};
