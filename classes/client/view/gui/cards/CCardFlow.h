#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The card carousel a screen's layout holds by the name "cardFlow". So far it carries only whether the player may
// use it: while it may not, the cards it hosts keep their new badges hidden.
class CCardFlow : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "cardFlow";

    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }
    bool IsInteractive() const { return m_bInteractive; }
    // The node the cards lie on, which scrolls sideways; null until the carousel lays its cards out.
    sg2d::SGNode* GetCardContent() const { return m_pContent; }

private:
    bool m_bInteractive = false;
    sg2d::SGNode* m_pContent = nullptr;
};
