#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

class CCustomBMFontLabel;
class CEventData;
class CEventMgrData;
class CShadowLabel;
class CVList;

// The events page: the running events, those whose reward waits and the past ones, each under its header. It is
// built again whenever the event records change, while the page is in use.
class CEventList : public CBaseSGBLayer
{
public:
    ~CEventList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Refresh();

    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }

private:
    void OnEventsChanged(CEventMgrData* pEvents);
    void AddSection(const std::vector<CEventData*>& events, const char* szHeader, int nKind, int nSection);

    CVList* m_pList = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CCustomBMFontLabel* m_pTitle = nullptr;
    TEventListener<CEventMgrData*> m_changed;
    TEventListener<CEventMgrData*> m_refreshed;
};
