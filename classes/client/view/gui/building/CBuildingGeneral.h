/*
 * Keeps the subject, working state and widgets of one building panel in an object that is at once
 * a layer, a header configurator and a tickable. A caller describes the subject in TBGInitInifo
 * and passes it to Init; mode, panel state, level and task definition are members that the getters
 * expose. The private steps for building, upgrading and starting a task share a bUsePremium flag
 * for the way of paying. Two CScreenCommand members and a listener for building data serve what is
 * answered or announced later.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <functional>
#include <vector>

// The header uses these types through pointers and references alone, so naming them is enough and
// keeps their headers out. A source file that calls into one of them has to include its header
// itself.
class CBuilding;
class CBuildingData;
class CBuildingDef;
class CBuildingImageContainer;
class CCustomButton;
class CHeaderCompBack;
class CItemsButton;
class CKeloLatentResult;
class CNormalButton;
class CPowerupSpark;
class CPremiumButton;
class CRequisitesList;
class CShadowLabel;
class CTaskData;
class CTaskDef;

// The general panel of a building: its picture, name and figures, what the next step rewards, what it needs, and
// the actions: build or upgrade (or start a task) with resources or gems, accelerate, demolish, information. It
// serves a building to build on a plot (mode 0), a building (mode 1) and a task of a building (mode 2).
class CBuildingGeneral : public CBaseSGBLayer, public ICityHeaderConfigurator, public IKeloTickable
{
public:
    // The numbers matter because m_nMode stores them as a plain int and GetMode returns that int:
    // the compiler will not object to a value outside 0 to 2.
    enum EMode
    {
        kNewBuilding = 0,
        kBuilding = 1,
        kTask = 2
    };
    // kStateNone lies at -1, outside the real states, so a panel whose state has not been worked
    // out yet compares unequal to all of them.
    enum EPanelState
    {
        kStateNone = -1,
        kStateDone = 0,
        kStateCanAct = 1,
        kStateInProgress = 2,
        kStateWaitingPremium = 3
    };

    // The defaults, null or -1, mean "not given", so a caller sets just the fields that name its
    // subject. CBuildingLayer::AddBuildingTabs, for instance, sets building and leaves task null
    // and both ids at -1.
    struct TBGInitInifo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
        CTaskData* task = nullptr;
        int plotId = -1;
        int buildingDefId = -1;
    };

    ~CBuildingGeneral() override;

    // False (logged) for a building definition the content does not know or that has no construction task.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    void Tick() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;

    void Refresh(bool bFull);

    // The default arguments let the handlers from here to OnDemolishWithItem serve as callbacks
    // with a sender and an event, and also as plain calls such as OnInfo().
    void OnInfo(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAccelerate(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPremium(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnUpgrade(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnDemolish(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnDemolishWithItem(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // Build, upgrade or start with resources or gems, by mode.
    void Act(bool bUsePremium);

    int GetMode() const { return m_nMode; }
    int GetPanelState() const { return m_nPanelState; }
    int GetLevel() const { return m_nLevel; }
    bool IsTickRefresh() const { return m_bTickRefresh; }
    CTaskData* GetCurrentTask() const { return m_pCurrentTask; }
    const CTaskDef* GetTaskDef() const { return m_pTaskDef; }
    const CBuildingDef* GetBuildingDef() const { return m_pDef; }
    // The reference points into the panel itself, so it must not be kept beyond the panel's life.
    const TBGInitInifo& GetInitInfo() const { return m_info; }
    // The power-up types the header's list shows for this panel.
    std::vector<int> PowerupTypes() const;
    // The getters from here on return the stored pointer unchecked. The members start as null, so
    // a caller has to test the result before using it.
    CRequisitesList* GetRequirements() const { return m_pRequirements; }
    CBuildingImageContainer* GetImage() const { return m_pImage; }
    CHeaderCompBack* GetBackHeader() const { return m_pBackHeader; }
    CPremiumButton* GetPremiumButton() const { return m_pPremiumBtn; }
    CNormalButton* GetUpgradeButton() const { return m_pUpgradeBtn; }
    CItemsButton* GetDemolishItemButton() const { return m_pDemolishItemBtn; }
    CCustomButton* GetInfoButton() const { return m_pInfoBtn; }
    CCustomButton* GetAccelerateButton() const { return m_pAccelerateBtn; }
    CCustomButton* GetDemolishButton() const { return m_pDemolishBtn; }
    sg2d::SGNode* GetUpgradeFrame() const { return m_pUpgradeFrame; }
    sg2d::SGNode* GetDemolishFrame() const { return m_pDemolishFrame; }
    sg2d::SGNode* GetStadiumNode() const { return m_pStadiumNode; }
    sg2d::SGNode* GetRewardNode() const { return m_pRewardNode; }
    sg2d::SGNode* GetShopRewardNode() const { return m_pShopRewardNode; }
    sg2d::SGNode* GetProductionNode() const { return m_pProductionNode; }
    CShadowLabel* GetMainLabel() const { return m_pMainLabel; }
    CShadowLabel* GetStadiumLabel() const { return m_pStadiumLabel; }
    CShadowLabel* GetTaskTitle() const { return m_pTaskTitle; }
    CShadowLabel* GetRewardCaption() const { return m_pRewardCaption; }
    CShadowLabel* GetRewardValue() const { return m_pRewardValue; }
    CShadowLabel* GetShopCoinsValue() const { return m_pShopCoinsValue; }
    CShadowLabel* GetShopBonusValue() const { return m_pShopBonusValue; }
    CShadowLabel* GetCapacityValue() const { return m_pCapacityValue; }
    CShadowLabel* GetTicketValue() const { return m_pTicketValue; }
    CShadowLabel* GetProductionValue() const { return m_pProductionValue; }
    CPowerupSpark* GetShopTaskSpark() const { return m_pShopTaskSpark; }
    CPowerupSpark* GetProductionSpark() const { return m_pProductionSpark; }

private:
    void SetupButtons();
    void FillModeContent();
    void FillBuildingMode();
    void FillStadium();
    void FillBuildingPrices();
    void FillTaskMode();
    void FillTaskRewards();
    void ShowButtons(int nState, bool bFull);
    void ShowProduction();
    // Being const, it cannot store what it finds: m_pCurrentTask has to be assigned by a non-const
    // caller.
    CTaskData* FindCurrentTask() const;
    // Not const, unlike FindCurrentTask and IsOwnTask, so it cannot be called from a const method
    // and should not be taken for a mere query.
    bool CanAct();
    CBuildingData* GetBuildingData() const;
    bool IsOwnTask(const CTaskData* pTask) const;

    void CreateBuilding(bool bUsePremium);
    void UpgradeBuilding(bool bUsePremium);
    void StartTask(bool bUsePremium);
    // Takes no arguments, so whatever it must know about the request, such as the way of paying,
    // has to be in the panel's members before it runs.
    void StartTaskAfterFanCheck();
    void StartWithOffer(int nItemId);
    void OnCommandDone(bool bDone);
    void WaitFor(CKeloLatentResult* pResult);
    void Demolish(bool bUseItem);
    // Runs the action when the confirmation ends on its second button (the first one goes back).
    void OnSecondButton(CKeloLatentResult* pConfirmation, std::function<void()> action);
    bool RefusesDemolition();
    void SendUpgradeMetrics(bool bUsePremium);
    void SendBuildMetrics(bool bUsePremium);
    // The parameter has to stay in step with the CBuildingData* payload of m_stateListener.
    void OnStateChanged(CBuildingData* pBuilding);
    void ShowWait(CTaskData* pTask, const std::string& strText);

    // Held by value, because callers may build their struct on the stack, as AddBuildingTabs does.
    // The building and task inside are bare pointers: copying the struct copies the addresses, not
    // the objects.
    TBGInitInifo m_info;
    // Starts at a real mode, so GetMode returning kNewBuilding does not prove that Init has run.
    int m_nMode = kNewBuilding;
    int m_nPanelState = kStateNone;
    const CBuildingDef* m_pDef = nullptr;
    int m_nLevel = 0;
    const CTaskDef* m_pTaskDef = nullptr;
    CTaskData* m_pCurrentTask = nullptr;
    bool m_bTickRefresh = true;
    // Receives this while the panel is still being constructed. Members are built in order of
    // declaration, so its constructor must not touch those declared below it.
    CTickSwitch m_ticking{this};
    bool m_bLastPremium = false;
    bool m_bLastUpgradePremium = false;
    int m_nVideoItem = 0;
    // These two flags differ from the spark pointers below by one letter, b against p, and both
    // forms compile in a condition, so check which one is meant.
    bool m_bShopTaskSpark = false;
    bool m_bProductionSpark = false;
    CPowerupSpark* m_pShopTaskSpark = nullptr;
    CPowerupSpark* m_pProductionSpark = nullptr;
    // Separate from m_popup, so that waiting for a popup's answer does not take the place of a
    // command.
    CScreenCommand m_command;
    TEventListener<CBuildingData*> m_stateListener;
    // The answer of the shared popup this panel waits for (confirmations, the item lists, the missing resources).
    CScreenCommand m_popup;

    // The widget pointers start as null, which lets code tell a widget that was not bound from one
    // that was.
    CCustomButton* m_pInfoBtn = nullptr;
    CCustomButton* m_pAccelerateBtn = nullptr;
    CCustomButton* m_pDemolishBtn = nullptr;
    sg2d::SGNode* m_pUpgradeFrame = nullptr;
    sg2d::SGNode* m_pDemolishFrame = nullptr;
    sg2d::SGNode* m_pStadiumNode = nullptr;
    CHeaderCompBack* m_pBackHeader = nullptr;
    CBuildingImageContainer* m_pImage = nullptr;
    CShadowLabel* m_pMainLabel = nullptr;
    CRequisitesList* m_pRequirements = nullptr;
    CShadowLabel* m_pStadiumLabel = nullptr;
    CShadowLabel* m_pTaskTitle = nullptr;
    sg2d::SGNode* m_pRewardNode = nullptr;
    CShadowLabel* m_pRewardCaption = nullptr;
    CShadowLabel* m_pRewardValue = nullptr;
    sg2d::SGNode* m_pShopRewardNode = nullptr;
    CShadowLabel* m_pShopCoinsCaption = nullptr;
    CShadowLabel* m_pShopCoinsValue = nullptr;
    CShadowLabel* m_pShopBonusCaption = nullptr;
    CShadowLabel* m_pShopBonusValue = nullptr;
    CShadowLabel* m_pCapacityCaption = nullptr;
    CShadowLabel* m_pCapacityValue = nullptr;
    CShadowLabel* m_pTicketCaption = nullptr;
    CShadowLabel* m_pTicketValue = nullptr;
    CPremiumButton* m_pPremiumBtn = nullptr;
    CNormalButton* m_pUpgradeBtn = nullptr;
    CItemsButton* m_pDemolishItemBtn = nullptr;
    sg2d::SGNode* m_pProductionNode = nullptr;
    CShadowLabel* m_pProductionCaption = nullptr;
    CShadowLabel* m_pProductionValue = nullptr;
};
