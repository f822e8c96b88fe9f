#pragma once

#include "classes/common/data/CItemDef.h"

class CModifierDef;

// An item that applies a modifier for a time when used ("PowerupDefs.json"); accelerators (category 3) are
// used on a running task instead and have no duration.
class CPowerupDef : public CItemDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // A node holding the base sprite tinted with the icon colour, the frame (except for accelerators) and
    // the modifier's icon.
    sg2d::SGNode* CreateGraphicSprite() const override;

    int32_t GetModifier() const { return m_nModifier; }
    int32_t GetDuration() const { return m_nDuration; }
    // The modifier definition, looked up on first use and kept; null while none has that ID.
    const CModifierDef* GetModifierDef() const;
    // The localized description with the modifier's value as its parameter.
    void GetDescriptionText(std::string& strOut) const;

private:
    int32_t m_nModifier = -1;
    int32_t m_nDuration = 0;
    mutable const CModifierDef* m_pModifierDef = nullptr;
};
