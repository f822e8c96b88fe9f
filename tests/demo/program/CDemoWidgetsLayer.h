#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CCheckBox;
class CCounterNotifier;
class CCustomButton;
class CGameViewDirector;
class CGenericScrollList;
class CHeaderCompTabs;
class CKeloLatentResult;
class CSGBTextInput;
class CTabsContainer;
class CTabsController;

// The demo's screen of common widgets: two tabs, one a list of a thousand rows, the other a name input, a check
// box, a badge that a button counts up and a button that opens the message popup. What the player does is
// printed, so that a scripted run can be followed.
class CDemoWidgetsLayer : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "demoWidgets";
    static constexpr int kRows = 1000;

    static CDemoWidgetsLayer* GetOrCreate(CGameViewDirector* pDirector);
    static void RegisterLoader();

    ~CDemoWidgetsLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Opens the one-button message popup; its answer is printed.
    void ShowPopup();

private:
    void OnPlus(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnPopupButton(sg2d::SGObject*, unsigned int) { ShowPopup(); }
    void OnTab(CTabsController* pHeader);
    void OnChecked(CCheckBox* pBox);
    void OnName(const std::string& strName);
    void OnPopupAnswer(CKeloLatentResult* pResult);

    CHeaderCompTabs* m_pHeader = nullptr;
    CTabsContainer* m_pTabs = nullptr;
    CGenericScrollList* m_pList = nullptr;
    CSceneLayer* m_pForm = nullptr;
    CSGBTextInput* m_pNameInput = nullptr;
    CCheckBox* m_pCheckBox = nullptr;
    CCounterNotifier* m_pBadge = nullptr;
    CCustomButton* m_pPlusButton = nullptr;
    CCustomButton* m_pPopupButton = nullptr;
    int m_nCount = 0;
    TEventListener<CTabsController*> m_tabListener;
    TEventListener<CCheckBox*> m_checkListener;
    TEventListener<const std::string&> m_nameListener;
};
