#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/headers/TFooterInitInfo.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CBuildingPowerUps;
class CFooterHeader;

// A panel that the player drags up from the bottom edge by its handle to reveal a content layer hanging below the
// handle; the layout names the content's class ("content") and how far below the top it opens ("topPos").
class CFooterNode : public CBaseSGBLayer
{
public:
    using TFInitInfo = TFooterInitInfo;

    ~CFooterNode() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;
    bool OnSGBPropertyInteger(const char* szName, int nValue) override;

    // The handle opened or closed the panel.
    void OnOpened();
    void OnClosed();

    const std::string& GetContentName() const { return m_strContent; }
    int GetTopPos() const { return m_nTopPos; }
    CFooterHeader* GetHandle() const { return m_pHandle; }
    CBaseSGBLayer* GetContent() const { return m_pContent; }

private:
    // The power-up list's counts on the handle: the unseen ones on the badge, the held ones on the counter.
    void OnPowerUpsChanged(CBuildingPowerUps* pPowerUps);

    std::string m_strContent;
    int m_nTopPos = 0;
    sg2d::SGRef<CFooterHeader> m_pHandle;
    sg2d::SGRef<CBaseSGBLayer> m_pContent;
    TEventListener<CBuildingPowerUps*> m_powerUpsListener;
};
