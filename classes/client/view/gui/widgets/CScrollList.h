#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <vector>

class CTileableSprite;
class IScrollListHandler;

// The list of the game: slots laid out by a handler in the scroll layer's container, created by their layout
// class name and given back to the view director, touches routed to the slot under the finger with a tap told
// from a drag, paging one slot at a time and an optional tiled background.
class CScrollList : public CBaseScrollLayer
{
public:
    enum ETouchMode
    {
        kTouchNone = 0,
        kTouchScroll = 1,
        kTouchSlots = 2,
        kTouchSlotsAndScroll = 3
    };

    struct TListInitInfo : public TScrollInitInfo
    {
        TListInitInfo()
        {
            bounce = true;
            bounceMargin = sg2d::SGPoint(60, 60);
        }
        std::string backgroundName;
        int touchMode = kTouchScroll;
        bool paging = false;
        bool appendAtEnd = false;
        bool alignBottom = false;
        std::string hAlignment;
        int initialLength = 0;
        int spacing = 0;
        int hOffset = 0;
    };

    CScrollList();
    ~CScrollList() override;

    static CScrollList* create(const TListInitInfo& info);

    [[nodiscard]] bool Init(const TScrollInitInfo& info) override;
    // Empties the list (a running insertion or removal completes first) and drops its handler.
    void Release() override;
    void Reset() { Release(); }
    void ScrollStep(float fDt) override;
    void update(float fDt) override;
    void onEnter() override;
    void onExit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // Records by order key (ascending), each created and inserted.
    void AddSlots(std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos, bool bAnimated);
    // Null (logged) when the slot type gives no slot.
    CBaseSGBSlot* AddSlot(const CBaseSGBSlot::TSlotInitInfoBase& info, bool bAnimated);
    // Index -1: the default place (the end with appendAtEnd, else the front).
    void InsertSlot(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex = -1);
    void InsertSlotKeepInView(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex = -1);
    void RemoveSlot(CBaseSGBSlot* pSlot, bool bAnimated);
    void RemoveAllSlots();
    void RefreshSlots();
    void SetViewSize(const sg2d::SGSize& size);
    void OnPrevPressed();
    void OnNextPressed();
    void SnapPage();

    CBaseSGBSlot* GetSlot(int nIndex) const;
    int GetSlotCount() const;
    int GetSlotIndex(const CBaseSGBSlot* pSlot) const;
    // Null for an empty list.
    CBaseSGBSlot* GetCurrentSlot() const;

    float GetContentLength() const { return m_fContentLength; }
    void SetContentLength(float fLength) { m_fContentLength = fLength; }
    IScrollListHandler* GetHandler() const { return m_pHandler; }
    CTileableSprite* GetBackground() const { return m_pBackground.get(); }
    CBaseSGBSlot* GetTouchedSlot() const { return m_pTouchedSlot.get(); }
    int GetTouchMode() const { return m_nTouchMode; }
    void SetTouchMode(int nMode) { m_nTouchMode = nMode; }
    bool IsPaging() const { return m_bPaging; }

    TEvent<CScrollList*> OnTouchBegan;
    TEvent<void*> OnPageNext;
    TEvent<void*> OnPagePrev;
    TEvent<CBaseSGBSlot*> OnSlotTouched;

private:
    void Insert(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex, bool bKeepInView);
    void UpdateBackground();
    void SetTouchedSlot(CBaseSGBSlot* pSlot);

    IScrollListHandler* m_pHandler;
    float m_fContentLength;
    int m_nTouchMode;
    bool m_bPaging;
    int m_nSpacing;
    sg2d::SGRef<CTileableSprite> m_pBackground;
    sg2d::SGRef<CBaseSGBSlot> m_pTouchedSlot;
    sg2d::SGPoint m_touchStartPosition;
};
