#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CScrollList;

// A row of a scroll list: it knows its list, shows a highlight while pressed, turns a completed tap into OnTapped
// with a click sound when selectable, and announces when a list takes it in and lets it go.
class CBaseSGBSlot : public CBaseSGBLayer
{
public:
    struct TSlotInitInfoBase : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string slotType; // the registration name the list creates the slot by
        int order = 0;        // the sort key of a batch
    };

    CBaseSGBSlot();
    ~CBaseSGBSlot() override;

    // Also makes the slot selectable again.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Also forgets the list, so that a parked slot never reaches a list that is gone.
    void Release() override;
    // Touches come from the list, without a hit test.
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    virtual void SetSelectable(bool bSelectable) { m_bSelectable = bSelectable; }
    virtual void Refresh() {}
    virtual void SetList(CScrollList* pList);
    // Fires the removed event and forgets the list.
    virtual void OnRemovedFromList();
    virtual void OnTapped() {}
    virtual void OnAddedToList() {}
    virtual void ShowHighlight();
    virtual void HideHighlight();

    CScrollList* GetList() const { return m_pList; }
    bool IsSelectable() const { return m_bSelectable; }
    TEvent<CBaseSGBSlot*>& GetAddedEvent() { return m_added; }
    TEvent<CBaseSGBSlot*>& GetRemovedEvent() { return m_removed; }

protected:
    void SetHighlight(sg2d::SGNode* pHighlight) { m_pHighlight = pHighlight; }
    sg2d::SGNode* GetHighlight() const { return m_pHighlight; }

private:
    CScrollList* m_pList;
    sg2d::SGNode* m_pHighlight;
    bool m_bSelectable;
    TEvent<CBaseSGBSlot*> m_added;
    TEvent<CBaseSGBSlot*> m_removed;
};
