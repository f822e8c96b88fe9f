#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "sg2d/cocoa/SGRef.h"

#include <vector>

class CBaseSGBSlot;
class CChampionship;
class CCustomBMFontLabel;
class CGenericScrollList;
class CLeagueBoardSlot;
class CLeagueDayPlaySlot;
class CLeagueDayTitleSlot;
class CLeagueLastResultsSlot;
class CLeaguePointsSlot;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// One page of the league screen: the table page (the player's results, the table, the league points bar and the
// prizes) or the matchday page (the player's tie and every other tie of the day shown). It builds its list from
// the league record, steps through the days for the title's arrows, and rebuilds or refreshes itself when shown
// again or when a league match ends.
class CLeagueMainContainer : public TTypedInit<CLeagueMainContainer, CBaseSGBLayer>
{
public:
    struct TInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool tablePage = false;
    };

    // A pooled page, or the layout read; null when neither can be had.
    static CLeagueMainContainer* GetOrCreate();

    CLeagueMainContainer();
    ~CLeagueMainContainer() override;

    [[nodiscard]] bool Init(const TInitInfo& info);
    void Release() override;
    void setVisible(bool bVisible) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The title's arrows: the table page steps its table and results; the matchday page shows another day.
    void ShowPreviousDay();
    void ShowNextDay();
    void OnMatchFinished(CChampionship* pChampionship);

    bool IsTablePage() const { return m_bTablePage; }
    int GetShownDay() const { return m_nShownDay; }
    int GetCurrentDay() const { return m_nCurrentDay; }
    CGenericScrollList* GetList() const { return m_pList; }
    CLeagueDayTitleSlot* GetDayTitle() const { return m_pDayTitle; }
    CLeagueDayPlaySlot* GetDayPlaySlot() const { return m_pDayPlaySlot.get(); }
    const std::vector<sg2d::SGRef<CBaseSGBSlot>>& GetDaySlots() const { return m_daySlots; }
    CLeagueBoardSlot* GetBoardSlot() const { return m_pBoardSlot; }
    CLeagueLastResultsSlot* GetLastResultsSlot() const { return m_pLastResultsSlot; }
    CLeaguePointsSlot* GetPointsSlot() const { return m_pPointsSlot; }
    // The badge shown, by league type (0 to 4); null for another.
    sg2d::SGSprite* GetBadge(int nLeagueType) const;
    CCustomBMFontLabel* GetLeagueName() const { return m_pName; }

private:
    void BuildTablePage();
    void BuildDayPage(int nDay);
    void ClearDaySlots();
    // Added to the list and held by the page until its day slots are cleared.
    CBaseSGBSlot* AddDaySlot(const CSceneLayer::TInitInfo& info);
    bool IsLeagueOver() const;

    CGenericScrollList* m_pList = nullptr;
    CLeagueDayTitleSlot* m_pDayTitle = nullptr;
    CCustomBMFontLabel* m_pName = nullptr;
    sg2d::SGLabelTTF* m_pDescription = nullptr;
    sg2d::SGSprite* m_badges[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    int m_nCurrentDay = 0;
    int m_nShownDay = 0;
    bool m_bTablePage = false;
    CLeagueLastResultsSlot* m_pLastResultsSlot = nullptr;
    CLeagueBoardSlot* m_pBoardSlot = nullptr;
    CLeaguePointsSlot* m_pPointsSlot = nullptr;
    sg2d::SGRef<CLeagueDayPlaySlot> m_pDayPlaySlot;
    std::vector<sg2d::SGRef<CBaseSGBSlot>> m_daySlots;
    TEventListener<CChampionship*> m_matchFinished;
};
