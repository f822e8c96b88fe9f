#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

class CCustomButton;
class CItemsButton;
class CSGBTextInput;
class CShadowLabel;

// Renames the club for one rename item. During the tutorial it cannot be cancelled until the club has been renamed.
class CChangeNamePopup : public CBaseSGBLayer
{
public:
    static constexpr int kMaxLength = 20;
    static constexpr int32_t kRenameItem = 137;
    // What Screens::Open<CChangeNamePopup> takes: nothing of its own.
    using TInfo = CBaseSGBLayer::TSGBInitInfo;

    // Fired with the popup when an apply closes it (not on cancel).
    static TEvent<CSceneLayer*>& OnClosed;

    ~CChangeNamePopup() override;

    void onEnter() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnCancel(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnApply(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetInput() const { return m_pNameInput; }
    CCustomButton* GetCancelButton() const { return m_pCancelBtn; }
    CItemsButton* GetApplyButton() const { return m_pApplyBtn; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetRemainLabel() const { return m_pRemainLabel; }

private:
    void Close();

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pRemainLabel = nullptr;
    CCustomButton* m_pCancelBtn = nullptr;
    CSGBTextInput* m_pNameInput = nullptr;
    CItemsButton* m_pApplyBtn = nullptr;
    CScreenCommand m_rename;
};
