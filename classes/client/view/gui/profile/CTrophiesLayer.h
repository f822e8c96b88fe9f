#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/profile/CTrophyTooltip.h"

#include <array>
#include <string>

class CAchievementDef;
class CGamePlayerData;
class CHeaderCompBack;
class CTrophySlot;

// The trophy room: four shelves of trophies in front of the club's faded crest. Browsed as a page of the profile,
// or pushed to pick the trophy of one of the profile's three places.
class CTrophiesLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kShelves = 4;
    static constexpr unsigned char kCrestOpacity = 80;
    // Opened alone to pick a trophy, the room's wall reaches this much higher: up to the scene's header, over the
    // place of the profile's tab bar, where the back header stands.
    static constexpr float kPickWallRise = 44.0f;

    struct TLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // -1 browses; 0 or more picks the trophy of that profile place.
        int32_t pickSlot = -1;
    };
    // What Screens::Open<CTrophiesLayer> takes.
    using TInfo = TLInitInfo;

    // The shelf and position of a trophy's place ("ord"); false (logged) for a place the shelves lack.
    static bool FindPlace(const CAchievementDef& trophy, int& nShelf, int& nPosition);

    ~CTrophiesLayer() override;

    void onExit() override;
    void OnUncoverBegin() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    // Opens the tooltip; the same trophy's closes it, another's moves it.
    void ShowTooltip(const CTrophyTooltip::TTInitInfo& info);
    void RefreshCrest(CGamePlayerData* pPlayer);
    // Removes the room from the scene (its back button, or a pick that completed).
    void Close();

    CTrophySlot* GetShelf(int nIndex) const { return nIndex >= 0 && nIndex < kShelves ? m_shelves[nIndex] : nullptr; }
    CTrophyTooltip* GetTooltip() const { return m_pTooltip; }
    CHeaderCompBack* GetBackHeader() const { return m_pHeader; }
    sg2d::SGNode* GetCrestHolder() const { return m_pCrest; }
    const std::string& GetTitle() const { return m_strTitle; }
    int32_t GetPickSlot() const { return m_nPickSlot; }

private:
    void OnBack(CHeaderCompBack* pHeader);
    void CloseWhenOnTop(float fDelta);
    void RemoveTooltip();
    void PlaceTrophies();

    std::array<CTrophySlot*, kShelves> m_shelves{};
    sg2d::SGNode* m_pCrest = nullptr;
    sg2d::SGNode* m_pWall = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;
    CTrophyTooltip* m_pTooltip = nullptr;
    std::string m_strTitle;
    int32_t m_nPickSlot = -1;
    bool m_bCloseWhenUncovered = false;
    TEventListener<CHeaderCompBack*> m_backListener;
    TEventListener<CGamePlayerData*> m_changedListener;
};
