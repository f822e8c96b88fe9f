#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "sg2d/cocoa/SGRef.h"

class CExpandableSlotContainer;

// A row that opens a block of further rows below itself when tapped and closes it on a second tap; the list's
// own insertion and removal animate the block.
class CExpandableSlot : public CBaseSGBSlot
{
public:
    enum EState
    {
        kCollapsed = 0,
        kExpanding = 2,
        kExpanded = 3,
        kCollapsing = 4
    };

    struct TESlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        bool clipChildren = false;
    };

    CExpandableSlot();
    ~CExpandableSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void SetList(CScrollList* pList) override;
    void OnTapped() override;
    // Opens the block below the row; only when collapsed and in a list.
    virtual void Expand();
    virtual void Collapse(bool bClearChildren);
    virtual void OnContainerAdded(CBaseSGBSlot* pContainer);
    virtual void OnContainerRemoved(CBaseSGBSlot* pContainer);

    CBaseSGBSlot* AddChildSlot(const CBaseSGBSlot::TSlotInitInfoBase& info);
    CBaseSGBSlot* AddChildSlotAndExpand(const CBaseSGBSlot::TSlotInitInfoBase& info);

    int GetState() const { return m_nState; }
    CExpandableSlotContainer* GetContainer() const { return m_pContainer.get(); }
    void SetAnimated(bool bAnimated) { m_bAnimated = bAnimated; }

    TEvent<CBaseSGBSlot*> OnExpanded;
    TEvent<CBaseSGBSlot*> OnCollapsed;

private:
    bool m_bAnimated = false;
    int m_nState = kCollapsed;
    sg2d::SGRef<CExpandableSlotContainer> m_pContainer;
    bool m_bExpandWhenListed = false;
    bool m_bClearOnCollapse = false;
    TEventListener<CBaseSGBSlot*> m_addedListener;
    TEventListener<CBaseSGBSlot*> m_removedListener;
};
