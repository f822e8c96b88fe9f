#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <cstdint>

namespace sg2d::extension
{
class SGControlButton;
}

class CFinishInfoReward;
class CHeaderCompBack;
class CQuestData;
class CQuestList;
class CRequisitesList;
class CShadowLabel;

// One quest in full: what it asks, what it pays, and the button that collects its reward once it is completed.
class CQuestInfo : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    // The quest and the tutorial steps the popup's first opening points to.
    static constexpr int32_t kTutorialQuest = 51119;
    static constexpr int kTutorialAction = 56185;
    static constexpr int kTutorialActionFromHeader = 56186;

    struct QIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
        bool fromHeader = false;
    };
    // What Screens::Open<CQuestInfo> takes.
    using TInfo = QIInitInfo;

    // Fired with the popup as it leaves the stage.
    static TEvent<CSceneLayer*>& OnClosed;

    ~CQuestInfo() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    TLayerInfo GetLayerInfo() override;
    void OnPopBegin() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void OnFinish(sg2d::SGObject* pSender, unsigned int uEvent);

    // The quest shown; null once its reward was collected (the book frees the record then).
    CQuestData* GetQuest() const { return m_pQuest; }
    bool IsFromHeader() const { return m_bFromHeader; }
    sg2d::extension::SGControlButton* GetCollectButton() const { return m_pCollect; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    CFinishInfoReward* GetRewards() const { return m_pRewards; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }
    CRequisitesList* GetRequisites() const { return m_pRequisites; }
    CHeaderCompBack* GetHeader() const { return m_pHeader; }

private:
    void OnCollected(bool bDone);
    void Close();

    CQuestData* m_pQuest = nullptr;
    int32_t m_nDefId = 0;
    CQuestList* m_pList = nullptr;
    bool m_bFromHeader = false;
    CScreenCommand m_command;
    CScreenCommand m_showing;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CFinishInfoReward* m_pRewards = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::extension::SGControlButton* m_pCollect = nullptr;
    CRequisitesList* m_pRequisites = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;
};
