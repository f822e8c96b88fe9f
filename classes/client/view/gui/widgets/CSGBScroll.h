#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

// A layout node that scrolls another layout (named by its "container" property) inside its own rectangle.
class CSGBScroll : public CBaseSGBLayer
{
public:
    struct TSGBScrollInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool inertia = true;
        bool bounce = false;
        bool exactBounds = false;
        sg2d::SGPoint bounceMargin;
    };

    ~CSGBScroll() override { CSGBScroll::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Takes away the scroll layer and the content Init added.
    void Release() override;
    // "container" and "direction" ("horizontal", "vertical", "both"); every name is consumed.
    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;

    CBaseScrollLayer* GetScrollLayer() const { return m_pScrollLayer.get(); }
    CBaseSGBLayer* GetContent() const { return m_pContent.get(); }
    const std::string& GetContainerName() const { return m_strContainer; }
    int GetDirection() const { return m_nDirection; }

private:
    sg2d::SGRef<CBaseScrollLayer> m_pScrollLayer;
    std::string m_strContainer;
    int m_nDirection = 2;
    sg2d::SGRef<CBaseSGBLayer> m_pContent;
};
