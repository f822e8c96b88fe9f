#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CCustomBMFontLabel;
class CShadowLabel;

// A fixed row of an information list that presents one feature of the game with a title and a description; each
// feature's row names its two texts and its layout. A list whose layout names the row makes it.
class CNewsInfoSlot : public CBaseSGBSlot
{
public:
    ~CNewsInfoSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }

protected:
    CNewsInfoSlot(const char* szTitleKey, const char* szTextKey) : m_szTitleKey(szTitleKey), m_szTextKey(szTextKey) {}

private:
    const char* m_szTitleKey;
    const char* m_szTextKey;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
};
