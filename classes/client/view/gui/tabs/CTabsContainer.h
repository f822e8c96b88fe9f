#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

class CTabsController;

// The pages of a tabbed screen: only the selected page is in the container; the others wait, alive, under the
// root scene, which is never shown. The header's selections switch the pages.
class CTabsContainer : public CBaseSGBLayer
{
public:
    struct TTCInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CTabsController* header = nullptr;
    };

    struct TTabInfo
    {
        CSceneLayer* page = nullptr;
        std::string titleKey;
        int counter = 0;
    };

    ~CTabsContainer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;

    int AddTab(const TTabInfo& tab);
    // An index past the pages is refused with a log line.
    void SelectTab(int nIndex);
    void ShowPage(CSceneLayer* pPage);

    const std::vector<CSceneLayer*>& GetPages() const { return m_pages; }
    CTabsController* GetHeader() const { return m_pHeader; }
    bool IsListening() const { return m_tabChanged.IsConnected(); }

private:
    void OnTabChanged(CTabsController* pHeader);

    std::vector<CSceneLayer*> m_pages;
    CTabsController* m_pHeader = nullptr;
    TEventListener<CTabsController*> m_tabChanged;
};
