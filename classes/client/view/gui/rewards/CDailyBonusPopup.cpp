/*
 * Shows a block of five bonus days with the current one marked, lists what the day brings and, on
 * accept, issues the bonus command and opens the briefcase game. Init clamps the day first,
 * because the captions, the marker, the colours and FillRewards are all worked out from it.
 * FillRewards only displays: the giving itself is left to the command issued by OnAccept. The
 * script entry goes through the same Init, with a day of its own or the one in the player record.
 */
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdGiveDailyBonus.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

namespace
{
// Item id of the row that shows the support fee.
constexpr int kCoins = 100;
// Item id of the row that closes the reward list.
constexpr int kNormalKey = 127;
const sg2d::sgColor3B kBlue{63, 153, 254};
const sg2d::sgColor3B kGold{249, 187, 94};

// The daily bonus of the day, with its gift item when it names one the content has.
const CDailyBonusDef* BonusOf(int nDay)
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDailyBonusDef(nDay) : nullptr;
}

const CItemDef* GiftOf(const CDailyBonusDef* pBonus, const char* szWhich)
{
    // A gift of -1 means the day has none and passes silently, while an id that the content does
    // not know is logged. Both give null, as does a missing bonus, so a caller holding a gift also
    // knows that its bonus exists.
    if (pBonus == nullptr || pBonus->GetGift() == -1)
        return nullptr;
    const CItemDef* pGift = CGameContentMgr::FindDef<CItemDef>(pBonus->GetGift());
    if (pGift == nullptr)
        g_pLogFunc("WARN", "CDailyBonusPopup::FillRewards(): %s gift %d names no item: not shown", szWhich,
                   pBonus->GetGift());
    return pGift;
}

// A guest account (no e-mail login) is offered to make an account when the briefcase game closes.
bool IsGuest()
{
    // Without a server or a logged user the answer is false, so no account is offered.
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    const KeloServer::CUserInfo* pUser = pServer != nullptr ? pServer->GetLoggedUser() : nullptr;
    return pUser != nullptr && pUser->authentications.count("email") == 0;
}
} // namespace

CDailyBonusPopup::~CDailyBonusPopup()
{
    CBaseSGBLayer::Release();
}

std::string CDailyBonusPopup::OpenFromScript(const std::vector<std::string>& args)
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The day to open starts as the record's run of days, or 0 without a record.
    std::vector<int> day{pPlayer != nullptr ? pPlayer->GetConsecutiveDays() : 0};
    // The upper limit is checked only for a day the script gave. A record beyond kMaxDay is not
    // refused here, since Init clamps it.
    if (!ScreenKit::ScriptNumbers(args, day) || (!args.empty() && day[0] > kMaxDay))
        return "CDailyBonusPopup takes a bonus day from 0 to " + std::to_string(kMaxDay) + ", or nothing for today's";
    TDailyBonusArgs info;
    info.day = day[0];
    return Screens::Open<CDailyBonusPopup>(info) != nullptr ? "" : "the daily bonus cannot be opened now";
}

bool CDailyBonusPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TDBUPInitInfo& bonus = WidgetBinding::InfoAs<TDBUPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // A negative day would give a negative remainder below and mark no day, so it becomes 0.
    m_nDay = std::clamp(bonus.day, 0, kMaxDay);
    m_bAccepted = false;
    // Integer division drops to the block's first day. Day 7 gives 5, so the captions count from 6
    // to 10 and the marker at 7 % 5 = 2, the third, is visible.
    const int nBlockStart = m_nDay / kDays * kDays;
    IGameLocalization& texts = IGameLocalization::Get();
    for (int i = 0; i < kDays; ++i)
    {
        WidgetBinding::SetText(m_dayCaptions[static_cast<size_t>(i)],
                               texts.Localize("##IDS_DAILYBONUS_DAY##") + " " + std::to_string(nBlockStart + i + 1));
        if (m_dayMarkers[static_cast<size_t>(i)] != nullptr)
            m_dayMarkers[static_cast<size_t>(i)]->setVisible(i == m_nDay % kDays);
    }
    // Days count from 0, so the fifth of a block is day 4, 9, 14 and so on. It gets its own
    // timeline and the gold colour.
    const bool bFifth = (m_nDay + 1) % kDays == 0;
    if (bFifth)
        PlayTimeline("dia5");
    for (sg2d::SGSprite* pSprite : {m_pGlow, m_pLines})
        if (pSprite != nullptr)
            pSprite->setColor(bFifth ? kGold : kBlue);
    WidgetBinding::SetText(m_pBubble, texts.Localize("##IDS_DAILYBONUS_TEXT##"));
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_DAILYBONUS_DAYS_1##"));
    WidgetBinding::SetText(m_pTitle2, texts.Localize("##IDS_DAILYBONUS_TODAY##"));
    CCustomButton::Setup(m_pAccept, "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CDailyBonusPopup::OnAccept), this);
    FillRewards();
    return true;
}

void CDailyBonusPopup::FillRewards()
{
    const int nBlockStart = m_nDay / kDays * kDays;
    const CDailyBonusDef* pToday = BonusOf(m_nDay);
    // The prize is the gift of the block's last day, whatever today is: for day 7 that is day 5 +
    // 5 - 1 = 9. Without one the name is emptied.
    const CItemDef* pFifthGift = GiftOf(BonusOf(nBlockStart + kDays - 1), "the fifth day's");
    WidgetBinding::SetText(m_pPrize, pFifthGift != nullptr ? IGameLocalization::Get().Localize(pFifthGift->GetName())
                                                           : std::string());
    if (m_pIconContainer != nullptr)
    {
        // The old icon goes first, so that filling again does not stack a second one on it.
        m_pIconContainer->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = pFifthGift != nullptr ? pFifthGift->CreateIconSprite() : nullptr)
            m_pIconContainer->addChild(pIcon);
    }
    if (m_pList == nullptr)
        return;
    CGenericScrollList::TGLInitInfo listInfo;
    listInfo.touchMode = CScrollList::kTouchScroll;
    (void)m_pList->Init(listInfo);
    // Rows from an earlier fill are dropped, or they would be listed twice.
    m_pList->RemoveAllSlots();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const int nFee = pPlayer != nullptr ? pPlayer->GetSupportFee() : 0;
    // The gift is listed only while the last rewarded day lies before this one: with 6 rewarded,
    // day 7 still has its gift; with 7 rewarded it does not. Without a player record neither gift
    // nor fee is listed.
    const bool bGiftDue = pPlayer != nullptr && pPlayer->GetLastDayRewardGiven() < m_nDay;
    const CItemDef* pGift = bGiftDue ? GiftOf(pToday, "today's") : nullptr;
    // A gift of subcategory 0 takes the support fee into its own row. An amount of 50 with a fee
    // of 20 shows one row of 70; with another subcategory it shows a row of 50 and a row of 20.
    const bool bMerged = pGift != nullptr && pGift->GetSubcat() == 0;
    CRewardSlot::TRSInitInfo row;
    if (pGift != nullptr)
    {
        row.itemId = pGift->GetID();
        row.amount = pToday->GetAmount() + (bMerged ? nFee : 0);
        (void)m_pList->AddSlot(row, false);
    }
    // The fee has its own row also when there is no gift to list. The same row object is reused,
    // so both item and amount must be set before each AddSlot.
    if (!bMerged && nFee > 0)
    {
        row.itemId = kCoins;
        row.amount = nFee;
        (void)m_pList->AddSlot(row, false);
    }
    row.itemId = kNormalKey;
    row.amount = 1;
    (void)m_pList->AddSlot(row, false);
}

CSceneLayer::TLayerInfo CDailyBonusPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CDailyBonusPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    for (size_t i = 0; i < kDays; ++i)
    {
        const std::string strDay = "dia" + std::to_string(i + 1);
        // Index 0 binds "dia1" to a caption and "dia1Node" to a marker, up to "dia5" and
        // "dia5Node". The joined name is a temporary that lives until the Bind call ends, so its
        // c_str() must not be kept any longer.
        if (WidgetBinding::Bind(
                pName, pNode,
                {{strDay.c_str(), Slot(m_dayCaptions[i])}, {(strDay + "Node").c_str(), Slot(m_dayMarkers[i])}}))
            return true;
    }
    return WidgetBinding::Bind(pName, pNode,
                               {{"list", Slot(m_pList)},
                                {"bocadilloLbl", Slot(m_pBubble)},
                                {"titulo", Slot(m_pTitle)},
                                {"tituloV2", Slot(m_pTitle2)},
                                {"premio", Slot(m_pPrize)},
                                {"iconContainer", Slot(m_pIconContainer)},
                                {"glow", Slot(m_pGlow)},
                                {"cineticLine", Slot(m_pLines)},
                                {"aceptarBtn", Slot(m_pAccept)}});
}

void CDailyBonusPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // A second press would issue the command and open the game again.
    if (m_bAccepted)
        return;
    m_bAccepted = true;
    CGameCmdGiveDailyBonus::TInitInfo give;
    give.mode = CGameCommand::kModeSaveSoon;
    // When the command cannot be issued it is skipped, but the game below still opens.
    if (ScreenCommands::CanIssue<CGameCmdGiveDailyBonus>(give))
        (void)ScreenCommands::Issue<CGameCmdGiveDailyBonus>(give);
    TPremiumBoxArgs game;
    game.fromDailyBonus = true;
    game.offerAccount = IsGuest();
    (void)Screens::Open<CPremiumBoxLayer>(game);
}
