/*
 * Declares a league table row on top of CLeagueDayStepRow, whose hooks it fills in. The position
 * handed over in TLSInitInfo is kept in m_nPosition. Two private fill methods split the work
 * between header and table position, and the base class reaches the second through ShowDay. The
 * widget pointers start null, so code that runs before the layout is bound must expect null.
 */
#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayStepRow.h"
#include "sg2d/sgTypes.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One line of the league table: the header (position 0) or a table position with its club's figures after the
// day shown and an arrow telling whether the club climbed, fell or stayed since the day before.
class CLeagueBoardSlotRow : public TTypedInit<CLeagueBoardSlotRow, CLeagueDayStepRow>
{
public:
    static constexpr sg2d::sgColor3B kOwnColour = {255, 255, 255};
    static constexpr sg2d::sgColor3B kOtherColour = {230, 170, 86};
    static constexpr sg2d::sgColor3B kEmptyColour = {136, 136, 136};

    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueBoardSlotRow>::kName; }
        // The one-argument form is for table positions. Default construction leaves position at 0,
        // which means the header.
        explicit TLSInitInfo(int nPosition) : position(nPosition)
        {
            slotType = TLayoutClassName<CLeagueBoardSlotRow>::kName;
        }
        int position = 0;
    };

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    void Refresh() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int GetPosition() const { return m_nPosition; }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;

protected:
    int LastDay() const override;
    // A change of day is answered by FillPosition alone and does not go through FillHeader.
    void ShowDay() override { FillPosition(); }

private:
    void FillHeader();
    void FillPosition();

    int m_nPosition = 0;
    // The array is zeroed, so a label the layout has not bound reads as null.
    CShadowLabel* m_labels[9] = {};
    sg2d::extension::SGScale9Sprite* m_pOwnLine = nullptr;
    sg2d::SGNode* m_pOwnLineEnd = nullptr;
    sg2d::SGNode* m_pHeader = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBack = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackEnd = nullptr;
    sg2d::extension::SGScale9Sprite* m_pPointsBack = nullptr;
    sg2d::extension::SGScale9Sprite* m_pPointsBackEnd = nullptr;
    sg2d::SGSprite* m_pUp = nullptr;
    sg2d::SGSprite* m_pDown = nullptr;
    CShadowLabel* m_pSame = nullptr;
};
