#pragma once

#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"

#include <map>

class CCustomButton;
class CGenericScrollList;
class CPremiumButton;
class CRequisitesList;
class CShadowLabel;

// Offers every resource a task lacks and can buy, priced together in gems, for one tap; its answer is done once
// they are bought, failed when the player closes it. Too few gems open the premium shop over it.
class CBuyResourcesPopUp : public TResultPopup<CBuyResourcesPopUp>
{
public:
    struct TSlotInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CRequisitesList* requirements = nullptr;
    };

    // The shared failed result while the popup is open.
    static TResult* Show(const CRequisitesList* pRequirements);
    // The gems the missing amounts cost together, each item at its "pPrice".
    static float TotalPrice(const std::map<int32_t, int32_t>& missing);

    ~CBuyResourcesPopUp() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnPopEnd() override;

    void OnBuyPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetPrice() const;
    float GetTotalPrice() const { return m_fTotalPrice; }
    bool IsBought() const { return m_bBought; }
    const CGameCmdModifyPlayer::TInitInfo& GetModifyInfo() const { return m_modifyInfo; }
    CGenericScrollList* GetList() const { return m_pList; }
    CPremiumButton* GetBuyButton() const { return m_pBuy; }
    CCustomButton* GetCloseButton() const { return m_pClose; }

protected:
    bool FailsAtPopBegin() override { return false; }

private:
    void FillList(const std::map<int32_t, int32_t>& missing);
    void OnModifyDone(bool bDone);

    CGameCmdModifyPlayer::TInitInfo m_modifyInfo;
    float m_fTotalPrice = 0.0f;
    bool m_bBought = false;
    CScreenCommand m_purchase;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pGet = nullptr;
    CGenericScrollList* m_pList = nullptr;
    CPremiumButton* m_pBuy = nullptr;
    CCustomButton* m_pClose = nullptr;
};
