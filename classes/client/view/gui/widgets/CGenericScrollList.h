#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <vector>

class CScrollList;

// A scroll list placed in a layout: its look and behaviour come from custom properties, its slots from the
// records screens add; it can show whether more slots lie above or below the view.
class CGenericScrollList : public CBaseSGBLayer
{
public:
    struct TGLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int touchMode = 1;
        sg2d::SGNode* moreAbove = nullptr;
        sg2d::SGNode* moreBelow = nullptr;
    };

    CGenericScrollList();
    ~CGenericScrollList() override;

    // A foreign init info is a programming error.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyCheck(const char* szName, bool bValue) override;
    bool OnSGBPropertyInteger(const char* szName, int nValue) override;
    void update(float fDt) override;
    void onEnter() override;
    void onExit() override;
    void setVisible(bool bVisible) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    virtual int GetOrientation() = 0;

    void AddSlots(const std::vector<const CBaseSGBSlot::TSlotInitInfoBase*>& infos, bool bAnimated);
    CBaseSGBSlot* AddSlot(const CBaseSGBSlot::TSlotInitInfoBase& info, bool bAnimated);
    CBaseSGBSlot* GetSlot(int nIndex) const;
    void RemoveAllSlots();

    CScrollList* GetList() const { return m_pList.get(); }
    const std::string& GetSlotType() const { return m_strSlotType; }
    bool IsSlotButton() const { return m_bSlotButton; }
    bool IsDiscrete() const { return m_bDiscrete; }
    sg2d::SGNode* GetMoreAboveIndicator() const { return m_pMoreAbove; }
    sg2d::SGNode* GetMoreBelowIndicator() const { return m_pMoreBelow; }

private:
    sg2d::SGRef<CScrollList> m_pList;
    std::string m_strSlotType;
    std::string m_strBackground;
    bool m_bSlotButton;
    bool m_bDiscrete;
    bool m_bInverse;
    bool m_bBottom;
    std::string m_strVerticalAlign;
    int m_nInitialOffset;
    int m_nSlotOffset;
    int m_nVerticalMargin;
    sg2d::SGNode* m_pMoreAbove;
    sg2d::SGNode* m_pMoreBelow;
};
