/*
 * Declares the page where a club's look is changed. Edits are gathered first and applied together:
 * each editor hands its result to OnShieldEdited or OnShirtEdited, the page holds its own copies
 * in m_shield and m_shirt, and m_bDirty tells whether something is pending. RefreshFromPlayer
 * brings in the player's data without touching those two copies, so a refresh does not lose an
 * edit in progress. The rest is the layer's life cycle, the button handlers and read access to the
 * widgets.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/data/TProfileItem.h"

#include <array>
#include <vector>

class CCustomButton;
class CGamePlayerData;
class CHeaderCompMain;
class CProfileTrophy;
class CSGBTextInput;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The club's appearance page: name, crest, kit and the three trophies shown to others. The editors hand their
// results back here; nothing is stored until the apply button spends one profile-change item.
class CProfileLayer : public CBaseSGBLayer
{
public:
    static constexpr int32_t kChangeItem = 137;
    static constexpr int32_t kLookChange = 1;

    ~CProfileLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The crest editor left with changes: shown, and pending until applied.
    void OnShieldEdited(const std::vector<TProfileItem>& layers);
    // The kit editor left with changes.
    void OnShirtEdited(const TProfileItem& kit);
    // Name, item count and trophies from the player; the edited crest and kit stay as they are.
    void RefreshFromPlayer(CGamePlayerData* pPlayer);

    // The default arguments let these four control handlers also be called straight from code,
    // with no sender and no event.
    void OnChangeName(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnEditShield(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnEditShirt(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnApply(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool IsDirty() const { return m_bDirty; }
    // This and the next getter return references to the members, so a later edit changes what the
    // caller sees; copy the value to keep it.
    const std::vector<TProfileItem>& GetEditedShield() const { return m_shield; }
    const TProfileItem& GetEditedShirt() const { return m_shirt; }
    sg2d::SGSprite* GetPatternSprite() const { return m_pPattern; }
    sg2d::SGNode* GetShieldHolder() const { return m_pIconShield; }
    sg2d::SGSprite* GetShirtBase() const { return m_pShirtBase; }
    sg2d::SGNode* GetPatternHolder() const { return m_pShirtPattern; }
    CCustomButton* GetApplyButton() const { return m_pApply; }
    CCustomButton* GetNameButton() const { return m_pNameBtn; }
    CCustomButton* GetShieldButton() const { return m_pShieldBtn; }
    CCustomButton* GetShirtButton() const { return m_pShirtBtn; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetQuantityLabel() const { return m_pQuantity; }
    // Indexes 0 to 2 are valid; -1 or 3 gives null. A valid index gives null too while no frame
    // has been assigned.
    CProfileTrophy* GetTrophy(int nIndex) const { return nIndex >= 0 && nIndex < 3 ? m_trophies[nIndex] : nullptr; }

private:
    void SetDirty(bool bDirty);
    void SetShield(const std::vector<TProfileItem>& layers);
    void SetShirt(const TProfileItem& kit);
    void RemovePattern();
    void OpenKitLayer(bool bKit);
    void OnHomeTapped(CHeaderCompMain* pHeader);
    void OnApplied(bool bDone);

    bool m_bDirty = false;
    // The edited kit and crest are held by value, so they do not depend on the editor that
    // produced them still being open.
    TProfileItem m_shirt;
    std::vector<TProfileItem> m_shield;
    sg2d::SGSprite* m_pPattern = nullptr;
    // The braces set all three pointers to null, which GetTrophy relies on before the frames are
    // assigned.
    std::array<CProfileTrophy*, 3> m_trophies{};
    TEventListener<CGamePlayerData*> m_changedListener;
    TEventListener<CHeaderCompMain*> m_homeListener;
    CScreenCommand m_apply;
    CScreenCommand m_question;

    // The widget pointers start at null, so the getters above return null until a widget has been
    // assigned.
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pNameCaption = nullptr;
    CShadowLabel* m_pShieldCaption = nullptr;
    CShadowLabel* m_pShirtCaption = nullptr;
    CShadowLabel* m_pTrophyCaption = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    CShadowLabel* m_pApplyLabel = nullptr;
    CShadowLabel* m_pQuantity = nullptr;
    CCustomButton* m_pNameBtn = nullptr;
    CCustomButton* m_pShieldBtn = nullptr;
    CCustomButton* m_pShirtBtn = nullptr;
    CCustomButton* m_pApply = nullptr;
    CSGBTextInput* m_pInput = nullptr;
    sg2d::SGNode* m_pIconShield = nullptr;
    sg2d::SGNode* m_pIconTeam = nullptr;
    sg2d::SGSprite* m_pShirtBase = nullptr;
    sg2d::SGNode* m_pShirtPattern = nullptr;
};
