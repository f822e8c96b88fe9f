#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomButton;
class CShadowLabel;
class CVList;

// The full-screen list of the worlds a player may join (every world of the servers list that is not hidden, in
// the list's order); answers the tapped world's id, or fails with an empty id when closed.
class CUniverseSelectPopup : public TResultPopup<CUniverseSelectPopup, std::string>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // A second Show while a list is open gets the shared failed result and opens nothing.
    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }
    // A row's choice: answers the id as stored and pops the list.
    static void OnServerSelected(const std::string& strWorld);

    ~CUniverseSelectPopup() override { CUniverseSelectPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SelectUniverse(const std::string& strWorld);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetTitle() const { return m_pTitle; }
    CVList* GetList() const { return m_pList; }
    CCustomButton* GetCloseButton() const { return m_pClose; }

private:
    void FillList();

    static inline CUniverseSelectPopup* ms_pShown = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pNameHeading = nullptr;
    CShadowLabel* m_pLanguageHeading = nullptr;
    CShadowLabel* m_pOccupancyHeading = nullptr;
    CVList* m_pList = nullptr;
    CCustomButton* m_pClose = nullptr;
};
