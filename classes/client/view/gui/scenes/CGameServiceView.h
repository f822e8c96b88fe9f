#pragma once

#include "classes/client/system/IGameServiceView.h"

#include <functional>

class CSceneLayer;

// The game service's face on the screens: the running game scene's input blocks and layers, its popups on the
// widget popups (error, image and wait popups), and the restart from a new start-up scene.
class CGameServiceView final : public IGameServiceView
{
public:
    // Registers the one view for the game service (null-safe to call again).
    static void Install();
    static void Uninstall();
    // How the news popup is found (the screens register it): the popup up or on its way up, else null.
    using TNewsPopupFinder = std::function<CSceneLayer*()>;
    static void SetNewsPopupFinder(TNewsPopupFinder find) { NewsPopupFinder() = std::move(find); }

    int GetInputBlockCount() override;
    void BlockInput() override;
    void UnblockInput() override;
    void RemoveLayer(void* pLayer) override;
    bool IsNewsPopupCreated() override;
    void RemoveNewsPopup() override;
    CKeloLatentResult* ShowErrorPopup(const std::string& strButton, const std::string& strText, bool bReport) override;
    void ShowBasicImagePopup(const std::string& strTitle, const std::string& strText,
                             const std::string& strButton) override;
    void* ShowWaitPopup(const std::string& strText) override;
    void RestartFromStartupScene() override;

private:
    static CSceneLayer* FindNewsPopup();
    static TNewsPopupFinder& NewsPopupFinder();
};
