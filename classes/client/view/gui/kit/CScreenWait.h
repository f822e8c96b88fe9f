#pragma once

#include "sg2d/cocoa/SGRef.h"

#include <string>

class CGameScene;
#include "classes/client/view/gui/widgets/CWaitPopup.h"

// The wait popup a screen holds while its command or query runs: shown at most once, with one input block on the
// running game scene, and both given back by reference when hidden or when the holder goes.
class CScreenWait
{
public:
    // Out of line: the popup and scene it holds are only declared here.
    CScreenWait();
    ~CScreenWait();
    CScreenWait(const CScreenWait&) = delete;
    CScreenWait& operator=(const CScreenWait&) = delete;

    // Nothing when already shown. The text is already localized; empty shows the popup's own. Without the input
    // block, only the popup itself stands between the player and the screen.
    void Show(const std::string& strText = std::string(), bool bBlockInput = true);
    // Nothing when not shown.
    void Hide();
    bool IsShown() const { return m_bShown; }
    CWaitPopup* GetPopup() const { return m_pPopup.get(); }

private:
    bool m_bShown = false;
    sg2d::SGRef<CWaitPopup> m_pPopup;
    sg2d::SGRef<CGameScene> m_pBlockedScene;
};
