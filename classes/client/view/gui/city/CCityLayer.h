#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/ICityView.h"
#include "classes/client/view/gui/framework/IScriptTargets.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <vector>

class CBaseSGBLayer;
class CBuildingData;
class CCityContent;
class CGamePlayer;
class CGamePlayerData;
class CKeloLatentResult;

// The bottom layer of the city scene, the hub every other screen is reached from: the scrolling city map over the
// footer, under the scene's main header. On entering the scene it shows at most one waiting popup (tutorial gate,
// offers, news, a disabled building, the daily bonus, duel reports) and recovers an unfinished duel; each time it is
// alone on the stack again it shows at most one more (daily bonus, disabled building, duel reports, level-up, a
// hint); and it shows the level-up popup as soon as the scene is idle with a screen on top. Laid out in code; the
// city scene makes it by its registered name.
class CCityLayer : public CSceneLayer,
                   public ICityHeaderConfigurator,
                   public ICityPendingPopups,
                   public IScriptTargets,
                   public ICityView
{
public:
    using TCLInitInfo = TCityLayerInitInfo;
    // The footer's registered name.
    static constexpr const char* kFooterName = "footerShell";

    CCityLayer() = default;
    ~CCityLayer() override;

    static CCityLayer* Create(const TCLInitInfo& info);

    // The info is a TCLInitInfo; its header is read during Init only.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    THeaderConfig GetHeaderConfig() override;
    // The uncover chain: run by the city scene when the layer is alone on its stack again.
    void CheckPendingPopups() override;
    // A script looks into the footer, then the map's plots.
    std::vector<sg2d::SGNode*> GetScriptRoots() override;
    // The map the header's side icons sit above.
    sg2d::SGNode* GetCityMap() override;

    void OnPlayerLevelUp(CGamePlayer* pPlayer);
    void OnFinishDuelMatchDone(CKeloLatentResult* pResult);

    CCityContent* GetCityContent() const { return m_pCityContent; }
    CBaseSGBLayer* GetFooter() const { return m_pFooter; }
    bool IsLevelUpPending() const { return m_bLevelUpPending; }
    int GetUncoverCount() const { return m_nUncoverCount; }
    const std::vector<CBuildingData*>& GetDisabledBuildings() const { return m_disabledBuildings; }

private:
    // Entry chain steps 4 to 11: true when one showed (or stood in for) a popup.
    bool ShowEntryPopup();
    bool ShowGemsOffer(int nStarts);
    bool ShowStarterPack(int nStarts);
    bool ShowNews();
    bool ShowDisabledBuilding();
    bool ShowDailyBonus();
    bool ShowDuelReports();
    void ShowLevelUp();
    void RecoverDuel();
    void CreateFooter();
    void OnRecordLevelUp(CGamePlayerData* pPlayer);
    static bool IsTutorialRunning();

    bool m_bLevelUpPending = false;
    int m_nUncoverCount = 0;
    // The player's level before the first level-up not announced yet; -1 when none waits.
    int m_nLevelBeforeUnannounced = -1;
    TEventListener<CGamePlayer*> m_levelUpListener;
    TEventListener<CGamePlayerData*> m_recordLevelUpListener;
    // The city record's disabled buildings, copied at every entry, by data id; each is announced once.
    std::vector<CBuildingData*> m_disabledBuildings;
    sg2d::SGRef<CCityContent> m_pCityContent;
    sg2d::SGRef<CBaseSGBLayer> m_pFooter;
    CKeloLatentResult* m_pFinishDuelResult = nullptr;
};

// Laid out in code, the city screen has no row of the layout classes: its names, for its loader and its executable
// row alike.
template <> struct TLayoutClassName<CCityLayer>
{
    static constexpr const char* kName = ICityPendingPopups::kLayerName;
    static constexpr const char* kClass = "CCityLayer";
};
