#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>

class CCardData;
class CCustomButton;
class CItemsButton;
class CSGBTextInput;
class CShadowLabel;
class CGameViewDirector;

// The popup that renames an owned card: a new name and surname, checked against the forbidden words and the
// length limits, applied by spending one rename item.
class CChangeCardNamePopup : public CBaseSGBLayer
{
public:
    static constexpr int kRenameItem = 137;
    // In characters.
    static constexpr int kFieldLimit = 12;
    static constexpr int kTotalLimit = 20;

    struct TCCNInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CCardData* card = nullptr; // owned by the data manager
    };
    // What Screens::Open<CChangeCardNamePopup> takes.
    using TInfo = TCCNInitInfo;

    static CChangeCardNamePopup* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Taken, initialised with the card and pushed on the city; null (logged) when any step fails.
    static CChangeCardNamePopup* Open(CCardData* pCard);

    ~CChangeCardNamePopup() override;

    // False without a card (logged).
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnApplyPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCancelPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetNameInput() const { return m_pName; }
    CSGBTextInput* GetSurnameInput() const { return m_pSurname; }
    CItemsButton* GetApplyButton() const { return m_pApply; }
    CCustomButton* GetCancelButton() const { return m_pCancel; }
    CShadowLabel* GetLimitLabel() const { return m_pRemain; }
    bool IsApplying() const { return m_modify.IsRunning(); }

private:
    void OnTextChanged(const std::string& strText);
    // The rename command's result; null when the player holds no rename item or the command refused.
    static CKeloLatentResult* SubmitRename(CCardData* pCard, const std::string& strName, const std::string& strSurname);
    void ShowMessage(const char* szTitle, const char* szText);
    void RefreshApply();
    void Close();

    CCardData* m_pCard = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pSubtitle = nullptr;
    CShadowLabel* m_pRemain = nullptr;
    CCustomButton* m_pCancel = nullptr;
    CSGBTextInput* m_pName = nullptr;
    CSGBTextInput* m_pSurname = nullptr;
    CItemsButton* m_pApply = nullptr;
    TEventListener<const std::string&> m_nameChanged;
    TEventListener<const std::string&> m_surnameChanged;
    CScreenCommand m_modify;
};
