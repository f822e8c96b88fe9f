#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCustomButton;

// The back header of a screen: its button pops the top layer (unless the screen decides itself) and tells the
// screen; a header the screen never initialises pops by itself.
class CHeaderCompBack : public TTypedInit<CHeaderCompBack, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    struct THCBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool popOnBack = true;
    };

    ~CHeaderCompBack() override;

    void onEnter() override;
    [[nodiscard]] bool Init(const THCBInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Nothing while hidden or blocked.
    void OnBackPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    // The header keeps the node (the screen's) and takes it away at Release.
    void SetExtraNode(sg2d::SGNode* pNode) { m_pExtraNode = pNode; }

    CCustomButton* GetBackButton() const { return m_pBackButton; }
    bool IsPopOnBack() const { return m_bPopOnBack; }

    // Owners set it while the back button must do nothing (tutorial steps).
    bool m_bBackBlocked = false;
    TEvent<CHeaderCompBack*> OnBack;

private:
    CCustomButton* m_pBackButton = nullptr;
    bool m_bPopOnBack = true;
    sg2d::SGNode* m_pExtraNode = nullptr;
};
