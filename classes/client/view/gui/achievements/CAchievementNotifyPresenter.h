#pragma once

#include "classes/client/view/gui/scenes/IAchievementPresenter.h"

class CAchievementNotify;

// Shows each achievement or album prize the city scene announces as a CAchievementNotify over the city; the notice
// tells the scene when it is gone. Installed by the game at start and taken out at shutdown.
class CAchievementNotifyPresenter : public IAchievementPresenter
{
public:
    // The album prize's item is drawn at this scale in the notice.
    static constexpr float kPrizeIconScale = 0.4f;

    static void Install();
    static void Uninstall();

    bool Present(const CGameObjectDef* pDef) override;
};
