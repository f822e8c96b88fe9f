#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>
#include <vector>

class CPowerupSpark;
class CPremiumButton;
class CShadowLabel;
class CShopPackDef;
class CTaskData;
class CVList;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
class SGScale9Sprite;
} // namespace extension
} // namespace sg2d

// The popup that lists items for a purpose: the accelerators of a running task with a button that finishes it at
// once, an information text, or the shop packs of one category and subcategory. Its answer ends done when it closes.
class CListPopUp : public TResultPopup<CListPopUp>, public IKeloTickable
{
public:
    static constexpr unsigned kTaskTextLength = 35;

    enum EKind
    {
        kAccelerators = 0,
        kInformation = 1,
        kShopList = 2
    };

    struct TLPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int kind = kInformation;
        int slotType = 0;
        std::string title;
        std::string text;
        CTaskData* task = nullptr;
        int category = -1;
        int subcategory = -1;
    };

    // The shared failed result while a list popup is open.
    static TResult* Show(const std::string& strTitle, int nCategory, int nSubcategory, int nSlotType);
    // The same list pushed on the current game scene without the class's answer, so that it opens over a list
    // still waiting for its own; null when it cannot be had.
    static CListPopUp* PushShopList(const std::string& strTitle, int nCategory, int nSubcategory, int nSlotType);
    static TResult* ShowInfo(const std::string& strTitle, const std::string& strText);
    static TResult* ShowAccelerators(CTaskData* pTask);
    // The premium price of finishing a task with that many seconds left at once: the last accelerator pack (in
    // content order) whose seconds do not exceed the time, times the packs needed; at least 1. 0 without packs.
    static int FinishPrice(const std::vector<const CShopPackDef*>& packs, int nSecondsLeft);
    // The accelerator packs that can price a finish: those whose item takes a positive number of seconds off.
    static std::vector<const CShopPackDef*> PricingPacks();

    ~CListPopUp() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    void OnPopEnd() override;
    void Tick() override { Refresh(); }

    virtual void Refresh();
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCloseMenu(sg2d::SGObject* pSender);
    void OnFinishNow(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetKind() const { return m_nKind; }
    CTaskData* GetTask() const { return m_pTask; }
    int GetFinishPrice() const { return m_nFinishPrice; }
    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetTaskTitle() const { return m_pTaskTitle; }
    sg2d::SGLabelTTF* GetBarText() const { return m_pBarText; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    CPremiumButton* GetPremiumButton() const { return m_pPremium; }
    sg2d::SGNode* GetFinishNode() const { return m_pFinishNode; }
    CPowerupSpark* GetSpark() const { return m_pSpark; }
    float GetFullBarWidth() const { return m_fFullBarWidth; }

protected:
    bool FailsAtPopBegin() override { return false; }

private:
    void InitAccelerators(const TLPInitInfo& info);
    void InitShopList(const TLPInitInfo& info);
    void OnTaskChanged(CTaskData* pTask);

    int m_nKind = kInformation;
    CTaskData* m_pTask = nullptr;
    float m_fFullBarWidth = 0.0f;
    std::string m_strTaskText;
    int m_nFinishPrice = 0;
    std::vector<const CShopPackDef*> m_pricingPacks;
    CTickSwitch m_ticking{this};
    CPowerupSpark* m_pSpark = nullptr;
    CScreenCommand m_finish;
    TEventListener<CTaskData*> m_startedListener;
    TEventListener<CTaskData*> m_timeListener;
    TEventListener<CTaskData*> m_finishedListener;

    CVList* m_pList = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pCancel = nullptr;
    CPremiumButton* m_pPremium = nullptr;
    sg2d::SGNode* m_pAcceleratorNode = nullptr;
    sg2d::SGLabelTTF* m_pTaskTitle = nullptr;
    sg2d::SGNode* m_pFinishNode = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBarEffect = nullptr;
    sg2d::SGLabelTTF* m_pBarText = nullptr;
};
