#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <map>
#include <string>
#include <vector>

class CCard;
class CCardFlow;
class CCustomBMFontLabel;
class CGameViewDirector;
class CNormalButton;

// After a match, the cards that went up a level: the carousel visits them one a second and each counts its skills
// up from the previous level to the new one.
class CCardsLevelUpPopup : public CBaseSGBLayer
{
public:
    static constexpr float kCountUpTime = 0.8f;
    static constexpr float kVisitInterval = 1.0f;

    struct TCLUInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The caller's cards, which outlive the popup.
        const std::map<int, CCard*>* pCards = nullptr;
    };

    static CCardsLevelUpPopup* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    static CCardsLevelUpPopup* Show(const std::map<int, CCard*>* pCards);
    // A script's "open CCardsLevelUpPopup": the first three cards of the collection.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    ~CCardsLevelUpPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAcceptPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnIntroDone();
    void OnTick(float fDt);
    void OnOutroDone();

    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CNormalButton* GetButton() const { return m_pButton; }
    int GetNextIndex() const { return m_nNextIndex; }
    int GetCardCount() const { return m_nCardCount; }

private:
    void CountUpSelected();

    int m_nNextIndex = 0;
    int m_nCardCount = 0;
    CCardFlow* m_pCardFlow = nullptr;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CCustomBMFontLabel* m_pText = nullptr;
    CNormalButton* m_pButton = nullptr;
};
