#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// A row of the settings' main page: its page's icon and caption. A tap opens the page as a second settings popup,
// or, for the account row, the account popup that fits the player's account.
class CSettingsSlot : public CBaseSGBSlot
{
public:
    enum ERow
    {
        kRowAccount = 0,
        kRowSound = 1,
        kRowInfo = 2,
        kRowLanguage = 3,
        kRowNotifications = 4,
        kRowCredits = 5,
    };

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CSettingsSlot>::kName; }
        TSlotInitInfo(std::string strTextId, int32_t nRowId) : textId(std::move(strTextId)), rowId(nRowId)
        {
            slotType = TLayoutClassName<CSettingsSlot>::kName;
        }
        std::string textId;
        int32_t rowId = kRowAccount;
    };

    // The account popup for the logged-in user: the account itself when it has an e-mail (or a login), the
    // registration under way when an address waits for its code, the account choices otherwise. From the settings
    // it slides in over them.
    static void OpenAccountPopup(bool bFromSettings);
    // The icon frame of a row; null for an unknown row.
    static const char* IconFrame(int32_t nRowId);

    ~CSettingsSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    int32_t GetRowId() const { return m_nRowId; }
    CShadowLabel* GetNameLabel() const { return m_pName; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }
    sg2d::SGSprite* GetLanguageMark() const { return m_pLanguageMark; }

private:
    int32_t m_nRowId = kRowAccount;
    CShadowLabel* m_pName = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGSprite* m_pLanguageMark = nullptr;
};
