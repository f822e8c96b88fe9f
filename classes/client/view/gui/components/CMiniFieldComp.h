/*
 * Declares a layer that remembers its formation and the chips made for it, so that a new formation
 * can replace them.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <vector>

class CFormationDef;

namespace sg2d
{
class SGSprite;
}

// A small pitch with one chip per place of a formation, tinted by the place's line.
class CMiniFieldComp : public CBaseSGBLayer
{
public:
    struct TMFCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Null gives a pitch without chips.
        const CFormationDef* pFormation = nullptr;
    };

    ~CMiniFieldComp() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void SetFormation(const CFormationDef* pFormation);

    const CFormationDef* GetFormation() const { return m_pFormation; }
    const std::vector<sg2d::SGSprite*>& GetChips() const { return m_chips; }

    static const char* const kChipFrame;

private:
    void RemoveChips();
    void BuildChips();

    // Not owned; SetFormation reads it again on the next call only if it is passed again.
    const CFormationDef* m_pFormation = nullptr;
    // The layer's children, in the order of the formation's positions.
    std::vector<sg2d::SGSprite*> m_chips;
};
