#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CCustomButton;
class CShadowLabel;

// An error or message popup shown above every layer and the input block (in the scene's overlay, not on the
// stack); several may be open, each answering through its own result when its button is tapped.
class CErrorPopup : public CBaseSGBLayer
{
public:
    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        TBPInitInfo() { touchEnabled = true; }
        std::string buttonText = "##IDS_BT_ACCEPT##"; // a text key
        std::string text;
        std::string title;
        bool unused = true;
        bool showReport = true;
    };

    // The popup's own result; the shared failed result (logged) without a scene or a layout.
    static CKeloLatentResult* Show(const TBPInitInfo& info);

    ~CErrorPopup() override { CErrorPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Fails a result still pending: the popup went away with its scene.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnReport(CShadowLabel* pLabel);

    CKeloLatentResult* GetResult() { return &m_result; }
    CShadowLabel* GetReportLink() const { return m_pReport; }
    CCustomButton* GetButton() const { return m_pButton; }
    const TBPInitInfo& GetInfo() const { return m_info; }

private:
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pReport = nullptr;
    CCustomButton* m_pButton = nullptr;
    CKeloLatentResult m_result;
    TEventListener<CShadowLabel*> m_reportListener;
    TBPInitInfo m_info;
};
