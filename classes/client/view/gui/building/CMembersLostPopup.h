#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

// Tells the player how many club members left after a result (a league or challenge match, or a duel report).
class CMembersLostPopup : public CBaseSGBLayer
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int membersLost = 0;
        // Opened by the duel report rather than a league or challenge result.
        bool fromDuel = false;
    };

    // Pushed on the current city scene; null without a scene.
    static CMembersLostPopup* Show(int nMembersLost, bool bFromDuel);

    ~CMembersLostPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetCount() const { return m_pCount; }
    CShadowLabel* GetLostCaption() const { return m_pLost; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CCustomButton* GetButton() const { return m_pAccept; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pLost = nullptr;
    CShadowLabel* m_pCount = nullptr;
    CCustomButton* m_pAccept = nullptr;
};
