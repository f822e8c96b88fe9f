#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include <array>
#include <string>

class CDuelReportData;
class CProfileNode;
class CShadowLabel;
class CSlideButton;

namespace sg2d
{
class SGSprite;
class SGNode;
} // namespace sg2d

// A duel another club played against the player: the attacker's club on the left, the player's on the right, the
// score, the time and the date. Opening it reads the attacker's blackboard and shows the detail row below it.
class CDuelReportSlot : public TTypedInit<CDuelReportSlot, CExpandableSlot>
{
public:
    // Without the attacker's blackboard the attacker counts as shielded this long from now.
    static constexpr int32_t kUnknownShieldSeconds = 3600;

    struct TDRSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        TDRSInitInfo() { slotType = TLayoutClassName<CDuelReportSlot>::kName; }
        bool expandable = true;
        // Owned by the duel book.
        CDuelReportData* report = nullptr;
    };

    ~CDuelReportSlot() override;

    [[nodiscard]] bool Init(const TDRSInitInfo& info);
    void Release() override;
    void Expand() override;
    void Collapse(bool bClearChildren) override;
    void OnAddedToList() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The answer of the blackboard query: the shield's end (failed: an hour from now) and the row opened.
    void OnRivalBlackBoard(bool bDone, int32_t nShieldEnd);

    // "HH:MM" of the duel in the device's local time; "--:--" for a time at or before 1970.
    static std::string FormatTime(int32_t nDuelTS, int32_t nHourOffset);

    CDuelReportData* GetReport() const { return m_pReport; }
    bool IsLoading() const { return m_query.IsRunning(); }
    CShadowLabel* GetLabel(const char* szName) const;
    CBaseSGBSlot* GetDetail() const { return m_pDetail; }
    // The touch proxies of the attacker's nick (0) and the player's (1), once the row is in its list.
    CSlideButton* GetNickProxy(size_t nSide) const
    {
        return nSide < m_nickProxies.size() ? m_nickProxies[nSide] : nullptr;
    }

private:
    void Open();

    CProfileNode* m_pOwnCrest = nullptr;
    CProfileNode* m_pRivalCrest = nullptr;
    CShadowLabel* m_pRivalTeam = nullptr;
    CShadowLabel* m_pRivalNick = nullptr;
    CShadowLabel* m_pRivalGoals = nullptr;
    CShadowLabel* m_pOwnTeam = nullptr;
    CShadowLabel* m_pOwnNick = nullptr;
    CShadowLabel* m_pOwnGoals = nullptr;
    CShadowLabel* m_pVs = nullptr;
    CShadowLabel* m_pTime = nullptr;
    CShadowLabel* m_pDate = nullptr;
    sg2d::SGSprite* m_pPlus = nullptr;
    sg2d::SGNode* m_pBackOpen = nullptr;
    sg2d::SGNode* m_pBackClosed = nullptr;
    CDuelReportData* m_pReport = nullptr;
    CBaseSGBSlot* m_pDetail = nullptr;
    // Held among the row's components, which release them.
    std::array<CSlideButton*, 2> m_nickProxies{};
    // Under the loading popup; a failure counts the attacker as shielded, never the error popup.
    CScreenCommand m_query;
};
