#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

class CHeaderCompBack;
class CHeaderCompTabs;
class CMailInboxLayer;
class CTabsContainer;

// The mail screen the city footer opens: an empty first tab and the inbox, with a back header shown only while the
// inbox is in edit mode.
class CMailMainLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    ~CMailMainLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void ShowBackHeader();
    // The back header hidden and the inbox out of edit mode.
    void OnBack(CHeaderCompBack* pHeader = nullptr);

    CMailInboxLayer* GetInbox() const { return m_pInbox; }
    CHeaderCompBack* GetBackHeader() const { return m_pBackHeader; }
    CHeaderCompTabs* GetTabHeader() const { return m_pTabHeader; }
    CTabsContainer* GetTabs() const { return m_pTabs; }

private:
    CHeaderCompTabs* m_pTabHeader = nullptr;
    CTabsContainer* m_pTabs = nullptr;
    CHeaderCompBack* m_pBackHeader = nullptr;
    CMailInboxLayer* m_pInbox = nullptr;
    TEventListener<CHeaderCompBack*> m_backListener;
};
