/*
 * Declares a header that reports a filter choice and a back press through events and leaves acting
 * on them to its listeners. Each filter has its own handler, and these meet in Click, which
 * selects the button and then fires the event found by EventOf.
 */
#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCustomButton;

// A back button and five position filters (all, GK, DF, MF, FW); the current filter's button is disabled.
class CHeaderCompFilter : public TTypedInit<CHeaderCompFilter, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    // The values index the button array and the tables in the source file, so they must stay
    // contiguous from 0, with kFilterCount last as the array size.
    enum EFilter
    {
        kFilterAll = 0,
        kFilterGK = 1,
        kFilterDF = 2,
        kFilterMF = 3,
        kFilterFW = 4,
        kFilterCount = 5
    };

    struct THFTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // A header handed another kind of info also starts with this default, because TTypedInit
        // then builds this struct itself.
        int initialFilter = kFilterAll;
    };

    ~CHeaderCompFilter() override;

    [[nodiscard]] bool Init(const THFTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A value outside the filters leaves all five enabled.
    void SelectFilter(int nValue);

    CCustomButton* GetBackButton() const { return m_pBackButton; }
    CCustomButton* GetFilterButton(int nValue) const;

    // A back press only fires this event; the header removes no layer itself.
    TEvent<CHeaderCompFilter*> OnBack;
    TEvent<CHeaderCompFilter*> OnFilterGK;
    TEvent<CHeaderCompFilter*> OnFilterDF;
    TEvent<CHeaderCompFilter*> OnFilterMF;
    TEvent<CHeaderCompFilter*> OnFilterFW;
    TEvent<CHeaderCompFilter*> OnFilterAll;

private:
    TEvent<CHeaderCompFilter*>& EventOf(int nValue);
    void Click(int nValue);
    void OnBackClick(sg2d::SGObject*, unsigned int) { OnBack.Fire(this); }
    void OnAllClick(sg2d::SGObject*, unsigned int) { Click(kFilterAll); }
    void OnGKClick(sg2d::SGObject*, unsigned int) { Click(kFilterGK); }
    void OnDFClick(sg2d::SGObject*, unsigned int) { Click(kFilterDF); }
    void OnMFClick(sg2d::SGObject*, unsigned int) { Click(kFilterMF); }
    void OnFWClick(sg2d::SGObject*, unsigned int) { Click(kFilterFW); }

    CCustomButton* m_pBackButton = nullptr;
    CCustomButton* m_filterButtons[kFilterCount] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
