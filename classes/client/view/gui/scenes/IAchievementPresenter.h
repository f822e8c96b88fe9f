#pragma once

class CGameObjectDef;

// Shows an achievement or album-prize notification over the city; it calls CCityScene::OnNotifyClosed when the
// notification ends. The default closes at once, so the city's queue moves on.
class IAchievementPresenter
{
public:
    virtual ~IAchievementPresenter() = default;
    // False when the definition is not one it announces.
    virtual bool Present(const CGameObjectDef* pDef) = 0;

    static IAchievementPresenter* Get();
    static void Register(IAchievementPresenter* pPresenter);
};
