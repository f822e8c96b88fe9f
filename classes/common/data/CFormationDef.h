#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/data/CGameObjectDef.h"

#include <cstdint>
#include <vector>

// A team's formation ("FormationDefs.json"): how many defenders, midfielders and forwards the line-up has,
// which position each line-up slot stands for and where each slot is drawn on the pitch. Slot 0 is the
// goalkeeper, then the defenders, the midfielders and the forwards; slots -1 and -2 are outside the line-up.
class CFormationDef : public CGameObjectDef
{
public:
    // A slot's place in percent of the pitch view.
    struct SPoint
    {
        float x = 0.0f;
        float y = 0.0f;

        bool operator==(const SPoint&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    const std::vector<SPoint>& GetPositions() const { return m_positions; }
    int32_t GetFormation() const { return m_nFormation; }
    int32_t GetNumDFs() const { return m_nNumDFs; }
    int32_t GetNumMFs() const { return m_nNumMFs; }
    int32_t GetNumFWs() const { return m_nNumFWs; }
    const std::string& GetName() const { return m_strName; }

    // -1 outside the line-up, 0 goalkeeper, 1 defender, 2 midfielder, 3 forward (any slot past the midfield).
    int GetPositionOfSlot(int nSlot) const
    {
        if (nSlot < 0)
            return -1;
        if (nSlot == 0)
            return 0;
        // Widened so that design counts near the int limits cannot overflow.
        const int64_t nSlot64 = nSlot;
        if (nSlot64 <= m_nNumDFs)
            return 1;
        if (nSlot64 <= static_cast<int64_t>(m_nNumDFs) + m_nNumMFs)
            return 2;
        return 3;
    }
    // The slot's pitch coordinate; (0, 0) for a slot that has none.
    SPoint GetSlotPoint(int nSlot) const;
    // The colour with which a pitch view tints the markers of the slot's position.
    SColorRGB GetSlotColor(int nSlot) const;

private:
    std::vector<SPoint> m_positions;
    int32_t m_nFormation = 0;
    int32_t m_nNumDFs = 0;
    int32_t m_nNumMFs = 0;
    int32_t m_nNumFWs = 0;
    std::string m_strName;
};
