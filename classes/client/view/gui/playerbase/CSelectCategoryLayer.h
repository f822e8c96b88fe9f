/*
 * Declares the category screen and the state its steps share. m_nCategory is the choice, and
 * Refresh turns it into m_pSearchTask and m_pCardOut, so code that changes the category must go
 * through SelectCategory to keep the three in step. Buttons, arrows, cards and labels sit in
 * parallel arrays with the category as index. The widget pointers stay null until the layout binds
 * them, and a layout may lack some.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/kit/CScreenWait.h"
#include "classes/common/data/CGameContentMgr.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>

class CBuilding;
class CCustomButton;
class CGameViewDirector;
class CPlayerBase;
class CPlayerBaseCard;
class CRequisitesList;
class CSearchTaskData;
class CShadowLabel;
class CTaskData;
class CTaskDef;
#include "classes/client/view/gui/widgets/CWaitPopup.h"

namespace sg2d
{
class SGSprite;
}

// The academy's choice of a player category: what a search in it needs and costs, and its normal or immediate
// start.
class CSelectCategoryLayer : public CBaseSGBLayer
{
public:
    // Sizes the widget arrays and the label and handler tables in the .cpp file; a new category
    // needs an entry in each, plus a node name in the binding list.
    static constexpr int kCategories = 5;

    struct TSCTLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Used after a search starts or finishes; with null, the screen doesn't move on.
        CPlayerBase* owner = nullptr;
        // Source of the search tasks; with null, no category is searchable.
        CBuilding* building = nullptr;
    };

    static CSelectCategoryLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CSelectCategoryLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void setVisible(bool bVisible) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Does nothing before Init. Call it after a change to the category or the building's tasks.
    void Refresh();
    void SelectCategory(int nCategory);
    void OnCategoryBasic(sg2d::SGObject* = nullptr, unsigned int = 0) { SelectCategory(0); }
    void OnCategoryBronze(sg2d::SGObject* = nullptr, unsigned int = 0) { SelectCategory(1); }
    void OnCategorySilver(sg2d::SGObject* = nullptr, unsigned int = 0) { SelectCategory(2); }
    void OnCategoryGold(sg2d::SGObject* = nullptr, unsigned int = 0) { SelectCategory(3); }
    void OnCategoryDiamond(sg2d::SGObject* = nullptr, unsigned int = 0) { SelectCategory(4); }
    void OnSearch(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSearchNow(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void StartSearch(bool bImmediate);
    void OnTaskFinished(CTaskData* pTask);

    int GetCategory() const { return m_nCategory; }
    CSearchTaskData* GetSearchTask() const { return m_pSearchTask; }
    CWaitPopup* GetWaitPopup() const { return m_wait.GetPopup(); }
    CRequisitesList* GetRequirements() const { return m_pReqList; }
    CCustomButton* GetSearchButton() const { return m_pSearchBtn; }
    CCustomButton* GetSearchNowButton() const { return m_pSearchNowBtn; }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws as well.
    CCustomButton* GetCategoryButton(int n) const { return m_buttons.at(static_cast<size_t>(n)); }
    sg2d::SGSprite* GetArrow(int n) const { return m_arrows.at(static_cast<size_t>(n)); }
    CPlayerBaseCard* GetCard(int n) const { return m_cards.at(static_cast<size_t>(n)); }
    // Null until the first Refresh, and again after Release.
    CPlayerBaseCard* GetCardOut() const { return m_pCardOut; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }

private:
    const CTaskDef* SelectedDef() const;
    void OnSearchStarted(bool bDone);

    TSCTLInitInfo m_info;
    int m_nCategory = 0;
    CGameContentMgr::TDefList<CTaskDef> m_searches;
    // Set by Refresh and owned elsewhere; null when the selected category has no search.
    CSearchTaskData* m_pSearchTask = nullptr;
    CPlayerBaseCard* m_pCardOut = nullptr;
    CScreenWait m_wait; // while a search paid with premium currency runs
    // Kept from StartSearch for OnSearchStarted, whose callback receives only success or failure.
    bool m_bImmediate = false;
    // Separate from m_popup because the popup's callback can itself start a search, which is then
    // followed here.
    CScreenCommand m_command;
    CScreenCommand m_popup;
    TEventListener<CTaskData*> m_finished;

    std::array<CShadowLabel*, kCategories> m_labels{};
    std::array<CCustomButton*, kCategories> m_buttons{};
    std::array<sg2d::SGSprite*, kCategories> m_arrows{};
    std::array<CPlayerBaseCard*, kCategories> m_cards{};
    CCustomButton* m_pSearchBtn = nullptr;
    CCustomButton* m_pSearchNowBtn = nullptr;
    CShadowLabel* m_pPremiumLabel = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    CRequisitesList* m_pReqList = nullptr;
    CShadowLabel* m_pSubtitle = nullptr;
};
