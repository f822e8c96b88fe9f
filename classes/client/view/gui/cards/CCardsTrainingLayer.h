#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/kit/CScreenWait.h"
#include "classes/common/data/CTaskDef.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>

class CBuilding;
class CCard;
class CCustomButton;
class CFieldPlayerSlot;
class CGamePlayerData;
class CGameViewDirector;
class CHeaderCompBack;
class CRequisitesList;
class CShadowLabel;
class CTrainingTaskData;
#include "classes/client/view/gui/widgets/CWaitPopup.h"

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The training field's screen: the player puts a fit card on the field, picks one of its three skills and trains
// it for a timed task, or at once for gems; while the training runs it counts down and offers accelerators.
class CCardsTrainingLayer : public CBaseSGBLayer, public ICityHeaderConfigurator, public IKeloTickable
{
public:
    static constexpr int kSkills = 3;

    enum EState
    {
        kNoCard = 0,
        kCardReady = 1,
        kTraining = 2,
        kPremiumWait = 3
    };

    struct TCTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
        CTrainingTaskData* task = nullptr;
    };
    // What Screens::Open<CCardsTrainingLayer> takes.
    using TInfo = TCTInitInfo;

    // Pushes the screen on the city. Its result completes (failed, -1) when the screen has been popped; while an
    // earlier one is open nothing opens and the shared failed result comes back.
    static CKeloLatentResult* Show(const TCTInitInfo& info);
    static CKeloLatentResult* GetResult() { return &ms_result; }
    static CCardsTrainingLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CCardsTrainingLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnPopEnd() override;
    void Tick() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void OnSkillPressed(int nSkill);
    void OnTrainPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnTrainNowPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAcceleratePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCardSlotTapped(CFieldPlayerSlot* pSlot);
    void OnTrainingCardPicked(CKeloLatentResult* pResult);
    void OnResourcesBought(CKeloLatentResult* pResult);
    void OnOpportunityDone(CKeloLatentResult* pResult);
    void OnItemAmountChanged(CGamePlayerData* pPlayer);

    int GetState() const { return m_nState; }
    int GetSelectedSkill() const { return m_nSelectedSkill; }
    CCard* GetCard() const { return m_pCard; }
    CTrainingTaskData* GetTask() const { return m_pTask; }
    CBuilding* GetBuilding() const { return m_pBuilding; }
    CWaitPopup* GetWaitPopup() const { return m_wait.GetPopup(); }
    CRequisitesList* GetRequirements() const { return m_pReqList; }
    CFieldPlayerSlot* GetCardSlot() const { return m_pCardSlot; }
    CShadowLabel* GetTitleLabel() const { return m_pTitle; }
    CShadowLabel* GetValueLabel(int nSkill) const { return m_values.at(static_cast<size_t>(nSkill)); }
    CShadowLabel* GetMaxLabel(int nSkill) const { return m_maxima.at(static_cast<size_t>(nSkill)); }
    CShadowLabel* GetPremiumPriceLabel() const { return m_pTrainNowPrice; }
    CCustomButton* GetSkillButton(int nSkill) const { return m_buttons.at(static_cast<size_t>(nSkill)); }
    CCustomButton* GetTrainButton() const { return m_pTrainBtn; }
    CCustomButton* GetTrainNowButton() const { return m_pTrainNowBtn; }
    CCustomButton* GetAccelerateButton() const { return m_pAccelBtn; }
    sg2d::SGNode* GetTrainButtons() const { return m_pTrainButtons; }
    sg2d::extension::SGScale9Sprite* GetBar(int nSkill) const { return m_bars.at(static_cast<size_t>(nSkill)); }
    float GetBarFullWidth(int nSkill) const { return m_barWidths.at(static_cast<size_t>(nSkill)); }
    sg2d::extension::SGScale9Sprite* GetSelectionFrame() const { return m_pSkillSelected; }
    sg2d::SGSprite* GetLitLed(int nSkill) const { return m_ledsOn.at(static_cast<size_t>(nSkill)); }

private:
    void SetupButtons();
    void OnDefensePressed(sg2d::SGObject*, unsigned int) { OnSkillPressed(0); }
    void OnControlPressed(sg2d::SGObject*, unsigned int) { OnSkillPressed(1); }
    void OnAttackPressed(sg2d::SGObject*, unsigned int) { OnSkillPressed(2); }
    void ReadFieldCard();
    void SelectSkill(int nSkill);
    void SetSkillAvailable(int nSkill, bool bAvailable);
    void Refresh();
    void RefreshSkillValues();
    void RefreshRequirements();
    // The training task of the field for the card's category; null (logged) when the field has none for it.
    CTrainingTaskData* TaskForCard(const CCard& card) const;
    void TakeCardOffOtherFields();
    void StartTraining(int nSkill, bool bPremium);
    // False when the command was refused or failed at once.
    bool AddTrainingCommand(bool bPremium);
    void OnCommandDone(bool bDone);
    void Close();
    void ShowWaitPopup();
    // The requisites of the selected skill's next training; false (logged) without a training step for it.
    bool SelectedCosts(CTaskDef::SCosts& costs) const;

    static inline CKeloLatentResult ms_result;

    CBuilding* m_pBuilding = nullptr;
    CTrainingTaskData* m_pTask = nullptr;
    CCard* m_pCard = nullptr;
    int m_nSelectedSkill = -1;
    int m_nState = kNoCard;
    // The training command: -1 waited for, 0 failed, 1 done.
    int m_nCommandOutcome = -1;
    CTickSwitch m_ticking{this};
    CScreenWait m_wait; // while a run paid with premium currency ends
    CScreenCommand m_command;
    CScreenCommand m_popup;
    TEventListener<CFieldPlayerSlot*> m_slotListener;
    TEventListener<CGamePlayerData*> m_itemListener;

    CRequisitesList* m_pReqList = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CFieldPlayerSlot* m_pCardSlot = nullptr;
    CHeaderCompBack* m_pHeaderBack = nullptr;
    std::array<CShadowLabel*, kSkills> m_names{};
    std::array<CShadowLabel*, kSkills> m_values{};
    std::array<CShadowLabel*, kSkills> m_maxima{};
    std::array<sg2d::SGSprite*, kSkills> m_icons{};
    std::array<sg2d::SGSprite*, kSkills> m_leds{};
    std::array<sg2d::SGSprite*, kSkills> m_ledsOn{};
    std::array<sg2d::extension::SGScale9Sprite*, kSkills> m_bars{};
    std::array<float, kSkills> m_barWidths{};
    std::array<CCustomButton*, kSkills> m_buttons{};
    sg2d::extension::SGScale9Sprite* m_pSkillSelected = nullptr;
    CCustomButton* m_pAccelBtn = nullptr;
    CCustomButton* m_pTrainBtn = nullptr;
    CCustomButton* m_pTrainNowBtn = nullptr;
    sg2d::SGNode* m_pTrainButtons = nullptr;
    CShadowLabel* m_pTrainNow = nullptr;
    CShadowLabel* m_pTrainNowPrice = nullptr;
};
