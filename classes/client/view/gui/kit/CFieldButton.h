/*
 * Gives one place of the pitch a layer that carries its player slot and a fade sprite, next to its
 * line-up index and position kind. The showing calls bear the same names as the slot's own. Init
 * returns its success, and the caller has to look at it.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/common/data/TTeamProfile.h"

class CCard;
class CField;
class CFieldPlayerSlot;
class CGameViewDirector;

namespace sg2d
{
class SGSprite;
}

// One place of the pitch: the player slot of its line-up index, dressed in its side's kit.
class CFieldButton : public TTypedInit<CFieldButton, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    struct TButtonInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int nPositionKind = 0;
        int nTouchPriority = 0;
        CField* pField = nullptr;
        int nIndex = -2;
        TTeamProfile teamProfile;
    };

    static CFieldButton* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CFieldButton() override;

    [[nodiscard]] bool Init(const TButtonInitInfo& info);
    void Release() override;

    void SetPlayer(CCard* pCard, bool bAnimate, bool bWarning, bool bDelayed);
    void ShowPending(CCard* pCard);
    void ShowSubstituted(CCard* pCard);
    void FadeOut(float fDuration);

    int GetPositionKind() const { return m_nPositionKind; }
    int GetIndex() const { return m_nIndex; }
    // Changes the index alone: the slot, its card and the position kind stay as they are.
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CFieldPlayerSlot* GetSlot() const { return m_pSlot; }
    sg2d::SGSprite* GetFadeSprite() const { return m_pFadeSprite; }

private:
    CField* m_pField = nullptr;
    int m_nPositionKind = 0;
    int m_nIndex = -2;
    // Null until a slot is made, so a caller of GetSlot has to allow for that.
    CFieldPlayerSlot* m_pSlot = nullptr;
    sg2d::SGSprite* m_pFadeSprite = nullptr;
};
