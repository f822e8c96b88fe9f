/*
 * Fills one row for either a challenge of an episode or a stage of a game event; a null
 * m_info.event means the former. Init sets texts, stars and look, then subscribes to whatever can
 * change them: the record, the episode that will supply the record, or the event. Those callbacks
 * redraw through ShowStars and SetLook, and the m_bLocked that SetLook writes gates the play
 * button. Play turns the same data into a championship and opens the pre-match screen with it.
 * Release drops the subscriptions along with the row's content.
 */
#include "classes/client/view/gui/challenge/CChallengeSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

class CChampionship;
class CMatchStatistics;

using namespace sg2d;
using WidgetBinding::Slot;

CChallengeSlot::~CChallengeSlot()
{
    CChallengeSlot::Release();
}

bool CChallengeSlot::Init(const SCSInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    // Clearing the subscriptions first lets the row be filled again with other data; otherwise
    // events of the former challenge would still redraw it.
    m_recordChanged.Disconnect();
    m_unlocked.Disconnect();
    m_eventChanged.Disconnect();
    ShowStars(0, false);
    m_info = info;
    m_pDef = nullptr;
    m_pRecord = nullptr;
    WidgetBinding::SetText(m_pRivalName,
                           m_info.rival != nullptr ? ChallengeScreens::Localize(m_info.rival->GetName().c_str()) : "");
    // This uses the m_bLocked of the moment; the SetLook that follows in each branch puts the
    // button in its final state.
    WireButton();
    std::string strCondition;
    if (m_info.event == nullptr)
    {
        m_pDef = CGameContentMgr::FindDef<CChallengeDef>(m_info.challengeID);
        if (m_pDef != nullptr)
            CEventChallengeDef::GetConditionText(strCondition, m_pDef->GetCond(), m_pDef->GetCondVal());
        WidgetBinding::SetText(m_pCondition, strCondition);
        if (m_info.challenge != nullptr)
            ShowRecord(m_info.challenge);
        else
        {
            SetLook(false);
            // With no record to watch yet, the row waits for the episode to supply one. Without an
            // episode nothing is subscribed and the row stays locked.
            if (m_info.episode != nullptr)
                m_unlocked.Connect(m_info.episode->Unlocked, this, &CChallengeSlot::OnUnlocked);
        }
        return IsInitialised();
    }
    const CEventDef* pEventDef = m_info.event->GetEventDef();
    // The stage is an index into the rival teams: with 5 teams, 0 to 4 have a condition. Outside
    // that range the text is set empty, and the rest of the row is still filled.
    if (pEventDef != nullptr && m_info.stage >= 0 && m_info.stage < static_cast<int>(pEventDef->GetRivalTeams().size()))
    {
        const CEventDef::TRivalTeam& stage = pEventDef->GetRivalTeams()[static_cast<size_t>(m_info.stage)];
        CEventChallengeDef::GetConditionText(strCondition, stage.nWinCondition, stage.nWinValue);
    }
    WidgetBinding::SetText(m_pCondition, strCondition);
    ApplyEventStars();
    // One crest at a time: the locked look's greyed crest takes the place of the open one.
    SetLook(!IsStageLocked());
    m_eventChanged.Connect(m_info.event->OnChanged, this, &CChallengeSlot::OnEventChanged);
    return IsInitialised();
}

void CChallengeSlot::WireButton()
{
    if (m_pPlayButton == nullptr)
        return;
    (void)m_pPlayButton->Init(CCustomButton::TCustomButtonInitInfo(
        "##IDS_BT_PLAY##", true, sgcontrol_selector(CChallengeSlot::Play), this, GetList()));
    // Init of the button knows nothing of the lock, so the state is applied again after each
    // wiring.
    m_pPlayButton->SetEnabled(!m_bLocked);
}

void CChallengeSlot::OnAddedToList()
{
    // The button is given GetList() when it is wired, so it is wired again now that the row has
    // been added to a list.
    WireButton();
}

void CChallengeSlot::ShowRecord(CChallengeData* pRecord)
{
    m_pRecord = pRecord;
    SetLook(true);
    ShowStars(pRecord->GetBestStars(), pRecord->IsCompleted());
    m_recordChanged.Disconnect();
    // Disconnecting just before keeps the row on one record at a time, the one held in m_pRecord.
    m_recordChanged.Connect(pRecord->Changed, this, &CChallengeSlot::OnRecordChanged);
}

void CChallengeSlot::OnRecordChanged(CChallengeData* pRecord)
{
    if (pRecord == nullptr || pRecord != m_pRecord)
        return;
    ShowStars(pRecord->GetBestStars(), pRecord->GetBestStars() > 0);
}

void CChallengeSlot::OnUnlocked(CChallengeEpData* pEpisode)
{
    // The event names the episode: the row reads its own record again.
    CChallengeData* pRecord = pEpisode != nullptr ? pEpisode->GetChallengeData(m_info.challengeID) : nullptr;
    // A null record means the unlocking did not concern this challenge, so the subscription stays
    // for a later event. Once a record is found, the row leaves the episode and follows the record
    // instead.
    if (pRecord == nullptr || pRecord == m_pRecord)
        return;
    m_unlocked.Disconnect();
    ShowRecord(pRecord);
}

void CChallengeSlot::OnEventChanged(CEventData* pEvent)
{
    if (pEvent != m_info.event)
        return;
    ApplyEventStars();
    // The look changes only from locked to open, which also spares rebuilding the crest at each
    // event change.
    if (m_bLocked && !IsStageLocked())
        SetLook(true);
}

void CChallengeSlot::ApplyEventStars()
{
    const int nStars = m_info.event != nullptr ? m_info.event->GetStageStars(m_info.stage) : 0;
    ShowStars(nStars, nStars > 0);
}

bool CChallengeSlot::IsStageLocked() const
{
    // Stage 0 is open from the start; a later one needs at least one star in the stage before it.
    // Stage 3, for instance, stays locked while stage 2 has 0 stars.
    return m_info.event != nullptr && m_info.stage > 0 && m_info.event->GetStageStars(m_info.stage - 1) <= 0;
}

void CChallengeSlot::ShowStars(int nStars, bool bCompleted)
{
    // With 2 stars, k = 0 and 1 are visible and k = 2 is hidden, so a lower count also hides stars
    // shown earlier.
    for (int k = 0; k < 3; ++k)
        if (m_pStars[k] != nullptr)
            m_pStars[k]->setVisible(nStars > k);
    if (m_pCompleted != nullptr)
        m_pCompleted->setVisible(bCompleted);
}

int CChallengeSlot::GetStarsShown() const
{
    int nShown = 0;
    for (SGSprite* pStar : m_pStars)
        nShown += pStar != nullptr && pStar->isVisible() ? 1 : 0;
    return nShown;
}

SGSprite* CChallengeSlot::GetStar(int nStar) const
{
    // Stars are numbered from 1 here, while the array starts at 0; any other number gives null.
    return nStar >= 1 && nStar <= 3 ? m_pStars[nStar - 1] : nullptr;
}

void CChallengeSlot::SetLook(bool bOpen)
{
    m_bLocked = !bOpen;
    const sgColor3B colour = bOpen ? kOpenColour : kLockedColour;
    if (m_pRivalName != nullptr)
        m_pRivalName->setColor(colour);
    if (m_pCondition != nullptr)
        m_pCondition->setColor(colour);
    if (m_pPlayButton != nullptr)
        m_pPlayButton->SetEnabled(bOpen);
    if (m_pShieldContainer == nullptr)
        return;
    // The crest is built anew at each call, since the locked tint is applied to the node itself.
    // Removing the old one first keeps crests from piling up, and leaves the container empty when
    // there is no rival or no crest.
    m_pShieldContainer->removeAllChildrenWithCleanup(true);
    SGNode* pCrest =
        m_info.rival != nullptr ? CProfileMgr::CreateProfileNodeFromString(m_info.rival->GetShieldId()) : nullptr;
    if (pCrest == nullptr)
        return;
    if (!bOpen)
        GameUtils::SetSpritesColorAndOpacity(pCrest, kLockedColour, kLockedOpacity, 0.0f);
    m_pShieldContainer->addChild(pCrest);
}

CChampionship* CChallengeSlot::MakeChampionship()
{
    CChallengeMgr* pChallenges = CGameWorld::GetChallengeMgr();
    if (pChallenges == nullptr)
        return nullptr;
    if (m_info.event == nullptr)
    {
        // A locked challenge has no record, so the result is null and Play logs it.
        CChallenge* pChallenge = m_pRecord != nullptr ? pChallenges->GetChallenge(m_pRecord) : nullptr;
        if (pChallenge != nullptr)
            pChallenge->SetHomeProfile();
        return pChallenge;
    }
    return pChallenges->MakeEventChallenge(m_info.event, m_info.stage);
}

void CChallengeSlot::Play(SGObject*, unsigned int)
{
    // Play is public and can be called without the button, so the disabled button alone does not
    // keep a locked challenge closed.
    if (m_bLocked)
    {
        g_pLogFunc("WARN", "CChallengeSlot::Play(): the challenge is locked");
        return;
    }
    CChampionship* pChampionship = MakeChampionship();
    if (pChampionship == nullptr)
    {
        g_pLogFunc("WARN", "CChallengeSlot::Play(): the challenge cannot start");
        return;
    }
    if (!Screens::Open<CMatchStatistics>(pChampionship))
        g_pLogFunc("WARN", "CChallengeSlot::Play(): the pre-match screen cannot be opened");
}

void CChallengeSlot::Release()
{
    if (IsInitialised())
    {
        // Listeners go before the record is forgotten, so no callback can arrive for a row already
        // being emptied.
        m_recordChanged.Disconnect();
        m_unlocked.Disconnect();
        m_eventChanged.Disconnect();
        if (m_pPlayButton != nullptr)
            m_pPlayButton->Release();
        if (m_pShieldContainer != nullptr)
            m_pShieldContainer->removeAllChildrenWithCleanup(true);
        m_pRecord = nullptr;
    }
    CBaseSGBSlot::Release();
}

bool CChallengeSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // The names must match those of the layout's nodes. A member whose name never comes up stays
    // null, hence the null checks in the other methods.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelTTFEquipo", Slot(m_pRivalName)},
                                {"SGLabelTTFSoloCartasBasicas", Slot(m_pCondition)},
                                {"SGSpriteEstrella1", Slot(m_pStars[0])},
                                {"SGSpriteEstrella2", Slot(m_pStars[1])},
                                {"SGSpriteEstrella3", Slot(m_pStars[2])},
                                {"SGSpriteCompleted", Slot(m_pCompleted)},
                                {"shieldContainer", Slot(m_pShieldContainer)},
                                {"playbtn", Slot(m_pPlayButton)}});
}
