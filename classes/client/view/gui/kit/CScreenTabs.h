#pragma once

#include <string>

class CHeaderCompTabs;
class CSceneLayer;
class CTabsContainer;

namespace sg2d
{
class SGNode;
class SGString;
} // namespace sg2d

// The two-tab bar of a screen over the city and the container of its pages, bound from the screen's layout as
// "cabeceraTabs" and "tabsContainer". Either part may be missing from a layout: the pages then go unmade.
class CScreenTabs
{
public:
    // Claims the two members; false for any other name.
    bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode);
    // Initialises the bar and the container over it; false without the container.
    bool Init();
    // Adds a page under its title key.
    void AddPage(CSceneLayer* pPage, const std::string& strTitleKey);
    // Selects the first page.
    void SelectFirst();
    // The container first (it lets go of the bar and gives its pages back), then the bar.
    void Release();

    CHeaderCompTabs* GetHeader() const { return m_pHeader; }
    CTabsContainer* GetContainer() const { return m_pContainer; }

private:
    CHeaderCompTabs* m_pHeader = nullptr;
    CTabsContainer* m_pContainer = nullptr;
};
