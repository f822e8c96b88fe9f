#pragma once

#include "classes/client/view/gui/scenes/IAchievementPresenter.h"
#include "classes/common/SColorRGB.h"

class CAchievementNotify;
class CAlbumPrizeDef;

namespace sg2d
{
class SGNode;
}

// Shows each achievement or album prize the city scene announces as a CAchievementNotify over the city; the notice
// tells the scene when it is gone. Installed by the game at start and taken out at shutdown.
class CAchievementNotifyPresenter : public IAchievementPresenter
{
public:
    // A prize's kit (item category 0) is drawn at this scale in the notice; crest parts (category 1) keep their
    // colours, every other item is tinted grey.
    static constexpr float kPrizeIconScale = 0.4f;
    static constexpr int32_t kKit = 0;
    static constexpr int32_t kCrestPart = 1;
    static constexpr SColorRGB kCrestPartTint{255, 255, 255};
    static constexpr SColorRGB kOtherItemTint{182, 183, 187};

    static void Install();
    static void Uninstall();

    bool Present(const CGameObjectDef* pDef) override;

    // The prize's profile item as the notice shows it (autoreleased; empty for an unknown item).
    static sg2d::SGNode* CreatePrizeIcon(const CAlbumPrizeDef& prize);
};
