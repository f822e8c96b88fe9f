#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/headers/CTabsHeaderBase.h"
#include "sg2d/cocoa/SGGeometry.h"

class CCounterNotifier;

// A two-tab header whose tabs carry a count badge beside their title.
class CHeaderCompTabs : public TTypedInit<CHeaderCompTabs, CTabsHeaderBase, EOtherInfo::kDefaultsForOthers>
{
public:
    struct THTInitInfo : public CTabsHeaderBase::THTInitInfo
    {
        int counterLook = 0;
    };

    ~CHeaderCompTabs() override;

    [[nodiscard]] bool Init(const THTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabTitle(int nIndex, const char* szTextKey) override;
    void SetTabCounter(int nIndex, int nCount) override;
    // Shows or hides a tab with its badge; the shown tabs take the bar's places from the first one on, in their
    // order, so a tab left alone stands first. Tab indices do not change.
    void SetTabShown(int nIndex, bool bShown);

    CCounterNotifier* GetNotifier(int nIndex) const
    {
        return nIndex == 0 || nIndex == 1 ? m_notifiers[nIndex] : nullptr;
    }

private:
    void KeepPlaces();
    void PlaceShownTabs();

    CCustomButton* m_buttons[2] = {nullptr, nullptr};
    CCounterNotifier* m_notifiers[2] = {nullptr, nullptr};
    // The buttons' places as the layout has them, kept before any tab is moved.
    sg2d::SGPoint m_places[2];
    bool m_bPlacesKept = false;
};
