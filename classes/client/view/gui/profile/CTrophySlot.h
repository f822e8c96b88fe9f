#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <array>
#include <string>

class CAchievementDef;
class CTrophiesLayer;

namespace sg2d
{
class SGSprite;
}

// One shelf of three trophies in the trophy room: each won trophy in colour, a missing one as a silhouette, with
// its reflection; a glow marks the profile's trophies while one is being picked.
class CTrophySlot : public CBaseSGBLayer
{
public:
    static constexpr int kPlaces = 3;
    static constexpr unsigned char kReflectionOpacity = 90;

    struct TTSlotInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t pickSlot = -1;
        CTrophiesLayer* owner = nullptr;
    };

    CTrophySlot();
    ~CTrophySlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // A trophy whose place is this shelf at the position; a follow-up shows only once won, and a won trophy is never
    // covered by one not won.
    void SetTrophy(int nPosition, const CAchievementDef* pTrophy);
    void OnTrophyPressed(int nPosition);
    // The tooltip's text for the position, or empty when none is to show; in pick mode a won trophy not yet shown
    // is stored in the profile and the room closes when the command completes.
    std::string PickTrophy(int nPosition);

    void OnTrophy1(sg2d::SGObject* = nullptr, unsigned int = 0) { OnTrophyPressed(0); }
    void OnTrophy2(sg2d::SGObject* = nullptr, unsigned int = 0) { OnTrophyPressed(1); }
    void OnTrophy3(sg2d::SGObject* = nullptr, unsigned int = 0) { OnTrophyPressed(2); }

    const CAchievementDef* GetTrophy(int nPosition) const
    {
        return InRange(nPosition) ? m_trophies[nPosition] : nullptr;
    }
    bool IsAchieved(int nPosition) const { return InRange(nPosition) && m_achieved[nPosition]; }
    bool IsSelected(int nPosition) const { return InRange(nPosition) && m_selected[nPosition]; }
    sg2d::SGNode* GetGlow(int nPosition) const { return InRange(nPosition) ? m_glows[nPosition] : nullptr; }
    sg2d::SGNode* GetHolder(int nPosition) const { return InRange(nPosition) ? m_holders[nPosition] : nullptr; }
    sg2d::SGNode* GetReflection(int nPosition) const { return InRange(nPosition) ? m_reflections[nPosition] : nullptr; }
    int32_t GetPickSlot() const { return m_nPickSlot; }

private:
    static bool InRange(int nPosition) { return nPosition >= 0 && nPosition < kPlaces; }

    int32_t m_nPickSlot = -1;
    std::array<sg2d::SGNode*, kPlaces> m_reflections{};
    std::array<sg2d::SGNode*, kPlaces> m_holders{};
    std::array<sg2d::SGNode*, kPlaces> m_glows{};
    std::array<const CAchievementDef*, kPlaces> m_trophies{};
    std::array<bool, kPlaces> m_selected{};
    std::array<bool, kPlaces> m_achieved{};
    CTrophiesLayer* m_pOwner = nullptr;
    CScreenCommand m_pick;
};
