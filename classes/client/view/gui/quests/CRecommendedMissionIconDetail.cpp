/*
 * Follows the recommended quest and shows its name, progress text and ring in a panel that folds
 * out and back. Track moves the progress listener from one quest to the next, and Refresh redraws
 * from the tracked record. Completing a quest makes the panel look for a new recommendation, while
 * collecting the tracked one makes it let go of the record first. Toggle stores the open state in
 * the user defaults, and Init restores it.
 */
#include "classes/client/view/gui/quests/CRecommendedMissionIconDetail.h"

#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using WidgetBinding::Slot;

namespace
{
// Null when there is no game service; callers then do without the stored open state.
CKeloUserDefaults* UserDefaults()
{
    CGameService* pService = CGameService::GetInstance();
    return pService != nullptr ? pService->GetUserDefaults() : nullptr;
}

// A count of the progress line: plain, or as a level when the quest counts levels.
std::string CountText(int nValue, bool bPlain)
{
    // A value of 7 gives "7" when plain, otherwise the level text with "7" as its parameter.
    const std::string strValue = std::to_string(nValue);
    return bPlain ? strValue : QuestScreens::LocalizeParam("##IDS_REQ_OBJ_LVL##", strValue);
}
} // namespace

CRecommendedMissionIconDetail::~CRecommendedMissionIconDetail()
{
    CRecommendedMissionIconDetail::Release();
}

bool CRecommendedMissionIconDetail::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchEnabled(true);
    // Cleared so that TrackRecommendedQuest sees a change and connects the progress listener, even
    // for the quest followed before.
    m_pQuest = nullptr;
    TrackRecommendedQuest();
    Refresh();
    setVisible(false);
    // Must be false before Toggle, which flips it: a stored open state then opens the panel.
    m_bOpen = false;
    const CKeloUserDefaults* pDefaults = UserDefaults();
    if (pDefaults != nullptr && pDefaults->GetBool(kOpenKey, false))
        Toggle();
    m_completed.Connect(CQuestMgrData::ms_questCompleted, this, &CRecommendedMissionIconDetail::OnQuestCompleted);
    m_collected.Connect(CQuestMgrData::ms_questCollected, this, &CRecommendedMissionIconDetail::OnQuestCollected);
    return true;
}

void CRecommendedMissionIconDetail::Release()
{
    if (!IsInitialised())
        return;
    // Disconnected before the quest pointer is cleared, so no quest event reaches a panel that is
    // being taken down.
    m_completed.Disconnect();
    m_collected.Disconnect();
    m_amount.Disconnect();
    m_pQuest = nullptr;
    m_bOpen = false;
    stopAllActions();
    setVisible(false);
    CBaseSGBLayer::Release();
}

void CRecommendedMissionIconDetail::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    // Needs the image bound to m_pRingImage, hence after the base call, and is made once only.
    if (m_pRing == nullptr)
        m_pRing = QuestScreens::MakeRing(m_pRingImage);
}

bool CRecommendedMissionIconDetail::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName,
                                                              sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"titleText", Slot(m_pTitle)},
                                {"Text", Slot(m_pText)},
                                {"nodeProgreso", Slot(m_pProgress)},
                                {"circleProgress", Slot(m_pRingImage)},
                                {"porcentajeText", Slot(m_pPercentage)}});
}

void CRecommendedMissionIconDetail::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // A panel that is folding back is still visible for a moment; m_bOpen keeps it from taking the
    // tap.
    if (m_bOpen && isVisible() && IsTouchInside(pTouch))
        OpenQuest();
}

void CRecommendedMissionIconDetail::OpenQuest()
{
    // QuestScreens::OpenInfo refuses, logged, a record the quest book no longer holds.
    if (m_pQuest != nullptr)
        (void)QuestScreens::OpenInfo(m_pQuest, nullptr, true);
}

void CRecommendedMissionIconDetail::TrackRecommendedQuest()
{
    CQuestData* pNext = CQuestList::Recommended();
    // With no new recommendation the present quest stays, so a completed quest remains on the
    // panel until it is collected or another one is found.
    if (pNext == nullptr || pNext == m_pQuest)
        return;
    Track(pNext);
    Refresh();
}

void CRecommendedMissionIconDetail::Track(CQuestData* pQuest)
{
    // The old quest's listener goes first, so only the tracked quest can trigger a redraw. Passing
    // null leaves the panel following nothing.
    m_amount.Disconnect();
    m_pQuest = pQuest;
    if (m_pQuest != nullptr)
        m_amount.Connect(m_pQuest->OnProgress, this, &CRecommendedMissionIconDetail::OnAmountChanged);
}

void CRecommendedMissionIconDetail::Refresh()
{
    if (m_pQuest == nullptr)
        return;
    const CQuestDef* pDef = m_pQuest->GetQuestDef();
    if (pDef != nullptr)
        WidgetBinding::SetText(
            m_pTitle, QuestScreens::LocalizeParam(pDef->GetName(), std::to_string(pDef->GetRequisites().nQuantity)));
    // One flag governs both numbers, so amount and target are both plain or both levels.
    const bool bPlain = m_pQuest->GetFirstDisplayFlag();
    WidgetBinding::SetText(m_pText, QuestScreens::LocalizeTwoParams("##IDS_QUEST_PROGRESS##",
                                                                    CountText(m_pQuest->GetAmount(), bPlain),
                                                                    CountText(m_pQuest->GetTarget(), bPlain)));
    if (m_pProgress != nullptr)
        m_pProgress->setVisible(true);
    if (m_pRing != nullptr)
        m_pRing->setPercentage(QuestScreens::Percentage(*m_pQuest));
    // Emptied so that the ring alone shows the share done; the figures stand in m_pText.
    if (m_pPercentage != nullptr)
        m_pPercentage->setString("");
}

void CRecommendedMissionIconDetail::Toggle()
{
    // The flag changes before any animation starts, because OnHidden reads it to learn whether the
    // panel was opened again meanwhile.
    m_bOpen = !m_bOpen;
    if (CKeloUserDefaults* pDefaults = UserDefaults())
        pDefaults->SetBool(kOpenKey, m_bOpen);
    if (m_bOpen)
    {
        // Made visible before the opening timeline plays, since a hidden panel would play it
        // unseen.
        setVisible(true);
        PlayTimeline("salir");
        return;
    }
    // Without its timelines the panel closes at once rather than never.
    if (GetAnimationManager() == nullptr)
    {
        OnHidden();
        return;
    }
    // The panel is hidden only once the closing timeline calls OnHidden; hiding it here would cut
    // the animation off.
    PlayAnimation("ocultarse", this, SG_CALLFUNC_SELECTOR(CRecommendedMissionIconDetail::OnHidden));
}

void CRecommendedMissionIconDetail::OnHidden()
{
    // Opened again while it was closing: it stays.
    if (!m_bOpen)
        setVisible(false);
}

void CRecommendedMissionIconDetail::OnQuestCompleted(CQuestData*)
{
    // The completed quest is no longer recommended, so this moves on to the next one if there is
    // any.
    TrackRecommendedQuest();
}

void CRecommendedMissionIconDetail::OnQuestCollected(CQuestData* pQuest)
{
    // The collected record is freed next: the panel lets it go and follows the next quest, if any.
    if (pQuest == nullptr || pQuest != m_pQuest)
        return;
    // Let go before the search, so the progress listener is off the record by the time it is
    // freed, even when no other quest is found.
    Track(nullptr);
    TrackRecommendedQuest();
}

void CRecommendedMissionIconDetail::OnAmountChanged(CQuestData*)
{
    // The listener is tied to the tracked quest alone, so the event's argument is not needed.
    Refresh();
}
