#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;
class CUniverseSelectPopup;

// One world of the world list: its name, its language and how full it is; a tap chooses it.
class CServerSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CServerSlot>::kName; }
        std::string name;                      // the world id, shown as it stands
        int language = 0;                      // 0 English, 1 Spanish, 2 Chinese, 3 German
        float occupancy = 0.0f;                // the world's active players
        CUniverseSelectPopup* owner = nullptr; // hears the tap
    };

    // The language's text key; any other language reads as English.
    static const char* LanguageKey(int nLanguage);
    // The occupancy level's text key by the game settings' thresholds (equal to one is the next level up).
    static const char* OccupancyKey(float fOccupancy);

    ~CServerSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    const std::string& GetWorld() const { return m_info.name; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetLanguageLabel() const { return m_pLanguage; }
    CShadowLabel* GetOccupancyLabel() const { return m_pOccupancy; }

private:
    TSlotInitInfo m_info;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pLanguage = nullptr;
    CShadowLabel* m_pOccupancy = nullptr;
};
