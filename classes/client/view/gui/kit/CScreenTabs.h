#pragma once

#include "classes/client/view/gui/framework/TLayoutBinding.h"
#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

#include <string>

class CHeaderCompTabs;
class CSceneLayer;
class CTabsContainer;

namespace sg2d
{
class SGNode;
class SGString;
} // namespace sg2d

// The tab bar of a screen over the city and the container of its pages, bound from the screen's layout under the
// bar's name ("cabeceraTabs" unless the screen names it) and "tabsContainer". Either part may be missing from a
// layout: the pages then go unmade.
class CScreenTabs
{
public:
    // The two-tab bar with count badges, as "cabeceraTabs".
    CScreenTabs();
    // A bar of another kind, bound under its own name and initialised through its own set-up.
    template <class THeader> static CScreenTabs Of(const char* szHeaderName)
    {
        return CScreenTabs(szHeaderName, &AsHeader<THeader>, &InitHeader<THeader>);
    }
    CScreenTabs(const CScreenTabs&) = delete;
    CScreenTabs& operator=(const CScreenTabs&) = delete;

    // Claims the two members; false for any other name.
    bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode);
    // The two members' slots, for a screen that binds them through its typed binding.
    TFieldSlot<CTabsHeaderBase> HeaderSlot();
    TFieldSlot<CTabsContainer> ContainerSlot();
    // Initialises the bar and the container over it; false without the container.
    bool Init();
    // Adds a page under its title key.
    void AddPage(CSceneLayer* pPage, const std::string& strTitleKey);
    // Selects the first page.
    void SelectFirst();
    // The container first (it lets go of the bar's event and gives its pages back), then the bar, whose release
    // reaches nothing of the container's.
    void Release();

    // The two-tab bar with count badges; null for a bar of another kind.
    CHeaderCompTabs* GetHeader() const;
    // The bar as the kind it was bound as; null for another kind.
    template <class THeader> THeader* GetHeaderAs() const { return dynamic_cast<THeader*>(m_pHeader); }
    CTabsContainer* GetContainer() const { return m_pContainer; }

private:
    using TAsHeader = CTabsHeaderBase* (*)(sg2d::SGNode*);
    using TInitHeader = void (*)(CTabsHeaderBase*);

    CScreenTabs(const char* szHeaderName, TAsHeader asHeader, TInitHeader initHeader);

    template <class THeader> static CTabsHeaderBase* AsHeader(sg2d::SGNode* pNode)
    {
        return dynamic_cast<THeader*>(pNode);
    }
    // Through the bar's own type: a kind may set up its buttons in an Init of its own.
    template <class THeader> static void InitHeader(CTabsHeaderBase* pHeader)
    {
        (void)static_cast<THeader*>(pHeader)->Init(typename THeader::THTInitInfo());
    }

    const char* m_szHeaderName;
    TAsHeader m_asHeader;
    TInitHeader m_initHeader;
    CTabsHeaderBase* m_pHeader = nullptr;
    CTabsContainer* m_pContainer = nullptr;
};
