#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <map>
#include <string>

class CCustomButton;
class CShadowLabel;

// The account panel of the profile information: the account button, the nick and the world played in.
class CProfileInfoSlotNickServer : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CProfileInfoSlotNickServer>::kName; }
    };

    ~CProfileInfoSlotNickServer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A label by its layout name; null when the layout lacks it.
    CShadowLabel* GetLabel(const std::string& strName) const;
    CCustomButton* GetAccountButton() const { return m_pAccount; }
    void OnAccount(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

private:
    std::map<std::string, CShadowLabel*> m_labels;
    CCustomButton* m_pAccount = nullptr;
};
