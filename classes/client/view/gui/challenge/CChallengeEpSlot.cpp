/*
 * Fills and updates one row of the episode list. Init writes the texts that depend on the
 * definition alone, hands the record to ApplyRecord and then subscribes to the challenge manager's
 * events, so that a locked row can open while it is on show. ApplyRecord either sets the locked
 * look or stores the record, from which RefreshCounters and SetSelectable derive counters, colours
 * and visible icons. They share m_pEpisode: null means locked, and it also makes a tap do nothing.
 * Release drops the listeners and the record.
 */
#include "classes/client/view/gui/challenge/CChallengeEpSlot.h"

#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using namespace sg2d;
using ChallengeScreens::Fraction;
using ChallengeScreens::Localize;
using WidgetBinding::Slot;

namespace
{
// The 1-based position of the episode's last main challenge in design order; 0 without one.
int LastMainIndex(const CChallengeEpisodeDef* pDef)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pDef == nullptr || pContent == nullptr)
        return 0;
    const auto challenges = pContent->GetChallengesOfEpisode(pDef->GetID());
    // Walks back from the end, so the first hit is the last flagged challenge and i is already its
    // 1-based position: with five challenges of which only the third is flagged, i goes 5, 4, 3
    // and the result is 3. Counting down to 1 and reading i - 1 also keeps the unsigned index from
    // wrapping on an empty list.
    for (size_t i = challenges.size(); i > 0; --i)
        if (challenges[i - 1]->IsLast())
            return static_cast<int>(i);
    return 0;
}
} // namespace

CChallengeEpSlot::~CChallengeEpSlot()
{
    // The qualified call names this class's own Release, since virtual dispatch in a destructor
    // goes no further down than this class anyway.
    CChallengeEpSlot::Release();
}

bool CChallengeEpSlot::Init(const SCESInitInfo& row)
{
    if (!CBaseSGBSlot::Init(row) || !IsInitialised())
        return IsInitialised();
    // A row can be initialised again for another episode, so the old subscriptions go first; new
    // ones are made at the end.
    m_started.Disconnect();
    m_changed.Disconnect();
    // A record brings its own definition, which wins over the one in the init info. With no
    // definition at all the texts below become empty strings and the order 0.
    m_pDef = row.episode != nullptr ? row.episode->GetEpisodeDef() : row.definition;
    // Cleared here because ApplyRecord leaves the member as it is when it gets null or the record
    // of another definition.
    m_pEpisode = nullptr;
    if (m_pDescription != nullptr)
        m_descriptionColour = m_pDescription->getColor();
    const std::string strName = m_pDef != nullptr ? Localize(m_pDef->GetName().c_str()) : std::string();
    const int nOrd = m_pDef != nullptr ? m_pDef->GetOrd() : 0;
    WidgetBinding::SetText(m_pName, strName);
    WidgetBinding::SetText(m_pDescription, m_pDef != nullptr ? Localize(m_pDef->GetDesc().c_str()) : std::string());
    // Blanked so that a reused row shows no numbers of another episode. The extra counter stays
    // blank until the main challenges are done.
    WidgetBinding::SetText(m_pStarCounter, "");
    WidgetBinding::SetText(m_pChallengeCounter, "");
    WidgetBinding::SetText(m_pExtraCounter, "");
    WidgetBinding::SetText(m_pNumber, Localize("##IDS_GEN_LAB_GHALLENGE2##") + " " + std::to_string(nOrd));
    if (m_pCompletedLabel != nullptr)
        m_pCompletedLabel->setString(Localize("##IDS_COMP_DES_COMPLETADO##").c_str());
    // From order 2 on the hint names the episode before this one: order 3 looks up order 2. Order
    // 1, and order 0 for a missing definition, have no predecessor and keep the single blank.
    std::string strHint = " ";
    if (nOrd >= 2)
    {
        const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
        const CChallengeEpisodeDef* pPrevious =
            pContent != nullptr ? pContent->GetChallengeEpisodeByOrder(nOrd - 1) : nullptr;
        strHint = IGameLocalization::Get().LocalizeParam(
            "##IDS_CHALL_SLOT_BLK##", pPrevious != nullptr ? Localize(pPrevious->GetName().c_str()) : std::string());
    }
    WidgetBinding::SetText(m_pUnlockHint, strHint);
    if (m_pFlag != nullptr)
    {
        // Emptied before the new picture goes in, or a reused row would stack one picture on
        // another.
        m_pFlag->removeAllChildrenWithCleanup(true);
        m_pPicture = ChallengeScreens::MakeSprite(m_pDef != nullptr ? m_pDef->GetGraphic() : std::string());
        if (m_pPicture != nullptr)
            m_pFlag->addChild(m_pPicture);
    }
    ApplyRecord(row.episode);
    // Without a challenge manager the row stays as it was just filled and follows no later events.
    if (CChallengeMgrData* pChallenges = CityLookup::Challenges())
    {
        m_started.Connect(pChallenges->EpisodeStarted, this, &CChallengeEpSlot::OnEpisodeStarted);
        m_changed.Connect(pChallenges->EpisodeChanged, this, &CChallengeEpSlot::OnEpisodeChanged);
    }
    return IsInitialised();
}

void CChallengeEpSlot::ApplyRecord(CChallengeEpData* pEpisode)
{
    // The locked look. The total comes from the definition, as there is no record to ask: an
    // episode whose last main challenge is the third reads "0/3".
    if (pEpisode == nullptr)
    {
        SetSelectable(false);
        WidgetBinding::SetText(m_pChallengeCounter, "0/" + std::to_string(LastMainIndex(m_pDef)));
        if (m_pChallengeCounter != nullptr)
        {
            m_pChallengeCounter->setColor(kGreyColour);
            m_pChallengeCounter->setOpacity(200);
        }
        if (m_pStarGroup != nullptr)
            m_pStarGroup->setVisible(false);
        // A row pooled from a completed episode must not carry its label over to a locked one.
        if (m_pCompletedLabel != nullptr)
            m_pCompletedLabel->setVisible(false);
        return;
    }
    // The started event can carry another row's episode; only the record of this row's definition
    // gets through.
    if (pEpisode->GetEpisodeDef() != m_pDef)
        return;
    // Stored before the two calls below, because both read it: RefreshCounters for the numbers,
    // SetSelectable through IsDone for the bar and the frame.
    m_pEpisode = pEpisode;
    if (m_pChallengeCounter != nullptr)
    {
        m_pChallengeCounter->setColor(kSelectableColour);
        m_pChallengeCounter->setOpacity(255);
    }
    if (m_pStarGroup != nullptr)
        m_pStarGroup->setVisible(true);
    RefreshCounters();
    SetSelectable(true);
}

bool CChallengeEpSlot::IsDone() const
{
    // Counts the main challenges only: with a last index of 3, three completed ones are enough
    // even if the episode has five. A row without a record is not done.
    return m_pEpisode != nullptr && m_pEpisode->GetCompletedCount() >= m_pEpisode->GetLastChallengeIndex();
}

void CChallengeEpSlot::RefreshCounters()
{
    if (m_pEpisode == nullptr)
        return;
    const int nCount = m_pEpisode->GetChallengeCount();
    const int nLast = m_pEpisode->GetLastChallengeIndex();
    const int nCompleted = m_pEpisode->GetCompletedCount();
    const int nStars = m_pEpisode->GetStars();
    // An example with five challenges, a last main index of 3, four completed and ten stars: the
    // star counter gets 10 of 15, the main counter is capped at 3 of 3, and the extra counter gets
    // the remaining 1 of 2. The completed label would need all 15 stars.
    WidgetBinding::SetText(m_pStarCounter, Fraction(nStars, 3 * nCount));
    WidgetBinding::SetText(m_pChallengeCounter, Fraction(std::min(nCompleted, nLast), nLast));
    if (nCompleted >= nLast)
        WidgetBinding::SetText(m_pExtraCounter, Localize("##IDS_CHALLENGE_EXTRA_OFF##") + " " +
                                                    Fraction(nCompleted - nLast, nCount - nLast));
    if (m_pCompletedLabel != nullptr)
        m_pCompletedLabel->setVisible(nStars == 3 * nCount);
}

void CChallengeEpSlot::SetSelectable(bool bSelectable)
{
    CBaseSGBSlot::SetSelectable(bSelectable);
    // Tied to bSelectable so that a locked row gets neither the completed bar colour nor the
    // frame.
    const bool bDone = bSelectable && IsDone();
    if (m_pBar != nullptr)
        m_pBar->setColor(!bSelectable ? kLockedBarColour : bDone ? kCompletedBarColour : kOpenBarColour);
    if (m_pCompletedFrame != nullptr)
        m_pCompletedFrame->setVisible(bDone);
    // The description goes back to the colour read in Init, not to the common one that the other
    // labels take.
    if (m_pDescription != nullptr)
        m_pDescription->setColor(bSelectable ? m_descriptionColour : kGreyColour);
    const sgColor3B colour = bSelectable ? kSelectableColour : kGreyColour;
    for (CShadowLabel* pLabel : {m_pName, m_pStarCounter, m_pUnlockHint, m_pNumber})
        if (pLabel != nullptr)
            pLabel->setColor(colour);
    if (m_pPicture != nullptr)
    {
        m_pPicture->setColor(colour);
        m_pPicture->setOpacity(bSelectable ? 255 : 200);
    }
    // This list and the next are opposites: what an open row shows, a locked one hides. The casts
    // give the elements one common type, which the braced list needs because the members are of
    // different classes.
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pArrow), static_cast<SGNode*>(m_pStar), static_cast<SGNode*>(m_pStarCounter)})
        if (pNode != nullptr)
            pNode->setVisible(bSelectable);
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pArrowOff), static_cast<SGNode*>(m_pLock), static_cast<SGNode*>(m_pUnlockHint)})
        if (pNode != nullptr)
            pNode->setVisible(!bSelectable);
}

void CChallengeEpSlot::OnEpisodeStarted(CChallengeEpData* pEpisode)
{
    if (pEpisode != nullptr)
        ApplyRecord(pEpisode);
}

void CChallengeEpSlot::OnEpisodeChanged(CChallengeEpData* pEpisode)
{
    // The null test matters because a locked row also holds a null record, which would otherwise
    // compare equal. SetSelectable runs again since a newly completed challenge can change the bar
    // colour and the frame.
    if (pEpisode != nullptr && pEpisode == m_pEpisode)
    {
        RefreshCounters();
        SetSelectable(true);
    }
}

void CChallengeEpSlot::OnTapped()
{
    if (m_pEpisode == nullptr)
        return;
    CMainChallenge::TMCInitInfo screen;
    screen.episode = m_pEpisode;
    (void)CMainChallenge::Show(screen);
}

void CChallengeEpSlot::Release()
{
    // The guard lets the destructor call Release again after an explicit one without repeating the
    // cleanup.
    if (IsInitialised())
    {
        m_started.Disconnect();
        m_changed.Disconnect();
        if (m_pFlag != nullptr)
            m_pFlag->removeAllChildrenWithCleanup(true);
        // The picture was a child of the flag node, so the pointer must not be used once the
        // children are removed.
        m_pPicture = nullptr;
        m_pEpisode = nullptr;
    }
    CBaseSGBSlot::Release();
}

bool CChallengeEpSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"pressedEffect", Slot(m_pPressed)},
                             {"SGLabelTTFPais", Slot(m_pName)},
                             {"SGLabelTTFPaisDefinicion", Slot(m_pDescription)},
                             {"SGLabelTTFCompletaDesafios", Slot(m_pUnlockHint)},
                             {"SGLabelNumeroEstrellas", Slot(m_pStarCounter)},
                             {"SGLabelNumeroDesafios", Slot(m_pChallengeCounter)},
                             {"desafioNum", Slot(m_pNumber)},
                             {"desafiosExtra", Slot(m_pExtraCounter)},
                             {"completadoLbl", Slot(m_pCompletedLabel)},
                             {"SGSpriteFlecha", Slot(m_pArrow)},
                             {"SGSpriteFlechaApagada", Slot(m_pArrowOff)},
                             {"SGSpriteIconoCandado", Slot(m_pLock)},
                             {"SGSpriteEstrella", Slot(m_pStar)},
                             {"SGNodeBandera", Slot(m_pFlag)},
                             {"SGNodeEstrellas", Slot(m_pStarGroup)},
                             {"barraColor", Slot(m_pBar)},
                             {"slotCompleted", Slot(m_pCompletedFrame)}}))
    {
        // Has to wait until Bind has filled m_pPressed.
        if (WidgetBinding::Is(pName, "pressedEffect"))
            SetHighlight(m_pPressed);
        return true;
    }
    return false;
}
