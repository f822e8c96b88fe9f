#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <vector>

class CBaseSGBSlot;
class CGameScene;
class CScrollList;

// How a scroll list lays out its slots: the slots in list order, the one being inserted or removed, the page,
// and the scene input blocks held while an insertion or a removal is under way (each given back to the scene
// that was blocked, once, whatever happens to the list).
class IScrollListHandler : public sg2d::SGObject
{
public:
    struct THandlerConfig
    {
        CScrollList* list = nullptr;
        bool appendAtEnd = false;
        int initialLength = 0;
        std::string alignment;
        int hOffset = 0;
    };

    ~IScrollListHandler() override;

    void update(float fDt) override;
    [[nodiscard]] virtual bool Init(const THandlerConfig& config);
    virtual void Release();
    // Every slot back to the view director; a running insertion or removal completes first.
    virtual void Clear();
    virtual void OnSlotAdded(CBaseSGBSlot* pSlot);
    virtual void OnSlotRemoved(CBaseSGBSlot* pSlot);
    virtual void UpdateVisibility(CBaseSGBSlot* pSlot) = 0;
    virtual void Layout(bool bAnimated, bool bRemoving, bool bKeepInView) = 0;
    virtual void ScrollToCurrent() = 0;
    // Brings a running layout to its end at once, completion included.
    virtual void FinishRunning() {}

    void AddSlot(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex, bool bKeepInView);
    // False (nothing done) when the slot is not in the list.
    bool RemoveSlot(CBaseSGBSlot* pSlot, bool bAnimated);

    const std::vector<CBaseSGBSlot*>& GetSlots() const { return m_slots; }
    int GetSlotIndex(const CBaseSGBSlot* pSlot) const;
    CBaseSGBSlot* GetPendingSlot() const { return m_pPendingSlot; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    // Kept within the slots (0 for an empty list).
    void SetCurrentIndex(int nIndex);
    int GetInitialLength() const { return m_nInitialLength; }
    bool IsInitialised() const { return m_bInitialised; }
    size_t GetBlockCount() const { return m_blocked.size(); }

protected:
    void BlockInput();
    void UnblockInput();
    float SlotExtentBefore(int nIndex, bool bVertical) const;
    // Shows the slot of the list's container only while some of it, along the list's axis, meets the list's view;
    // a slot out of view is then not visited at all when the list draws.
    void ShowWhileInView(CBaseSGBSlot* pSlot, bool bVertical) const;

    CScrollList* m_pList = nullptr;
    bool m_bAppendAtEnd = false;
    std::vector<CBaseSGBSlot*> m_slots;
    CBaseSGBSlot* m_pPendingSlot = nullptr;
    int m_nCurrentIndex = 0;
    int m_nInitialLength = 0;
    bool m_bInitialised = false;

private:
    std::vector<sg2d::SGRef<CGameScene>> m_blocked;
    unsigned m_uGeneration = 0; // changes whenever the slot order does
};
