#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"

#include <string>
#include <vector>

class CModifierDef;
class CTimerComponent;
class CVList;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// A popup over one modifier: its name, its remaining active time and one row per power-up of it with its price.
class CPowerupsPopup : public CBaseSGBLayer, public IKeloTickable
{
public:
    struct TPPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CModifierDef* modifier = nullptr;
    };
    // What Screens::Open<CPowerupsPopup> takes.
    using TInfo = TPPInitInfo;

    // Pushes the popup of the modifier on the current city scene; null when it cannot be shown.
    static CPowerupsPopup* Show(const CModifierDef* pModifier);
    // A script's "open CPowerupsPopup MODIFIER_ID": empty when it opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    ~CPowerupsPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    TLayerInfo GetLayerInfo() override;
    void Tick() override { UpdateTimer(); }

    void UpdateTimer();
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCloseMenu(sg2d::SGObject* pSender) { OnClose(pSender); }

    const CModifierDef* GetModifier() const { return m_pModifier; }
    CVList* GetList() const { return m_pList; }
    CTimerComponent* GetTimer() const { return m_pTimer; }
    sg2d::SGLabelTTF* GetTitle() const { return m_pTitle; }

private:
    const CModifierDef* m_pModifier = nullptr;
    CTickSwitch m_ticking{this};
    sg2d::SGLabelTTF* m_pTitle = nullptr;
    CVList* m_pList = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    sg2d::extension::SGControlButton* m_pCancel = nullptr;
};
