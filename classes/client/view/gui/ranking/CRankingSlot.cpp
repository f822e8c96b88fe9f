/*
 * Turns a profile into one line of a ranking in two steps. MakeInfo first gathers plain texts, ids
 * and a crest node into a TRSInfo, and Init then hands those to the widgets bound by their layout
 * names. The two ids kept by Init decide what a tap does, so a row with neither id stays inert.
 */
#include "classes/client/view/gui/ranking/CRankingSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"

using WidgetBinding::Slot;

CRankingSlot::~CRankingSlot()
{
    CRankingSlot::Release();
}

CRankingSlot::TRSInfo CRankingSlot::MakeInfo(int nPlace, const CSharedProfileData* pProfile)
{
    TRSInfo row;
    // Places count from 0 but are shown from 1: nPlace 0 reads "1" and nPlace 24 reads "25".
    row.position = std::to_string(nPlace + 1);
    if (pProfile == nullptr)
    {
        g_pLogFunc("WARN", "CRankingSlot::MakeInfo(): place %d has no profile: shown as \"-\"", nPlace + 1);
        row.nick = "-";
        return row;
    }
    // An empty nick shows as "-" too, but such a row keeps its ids and can still open the profile.
    row.nick = pProfile->GetNick().empty() ? "-" : pProfile->GetNick();
    row.club = pProfile->GetTeamProfile().teamName;
    row.points = GameUtils::FormatNumber(pProfile->GetLeaguePoints(), 0);
    row.userId = pProfile->GetUserID();
    row.mainDataId = pProfile->GetEntityID();
    // A row that names nobody (another client's empty entry) has no crest to show or open.
    if (!row.userId.empty() || !row.mainDataId.empty())
        row.crest = CProfileMgr::CreateProfileNode(pProfile->GetTeamProfile().shieldLayers);
    return row;
}

bool CRankingSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TRSInfo& row = WidgetBinding::InfoAs<TRSInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    // The ids are stored only once the base Init has succeeded, so a failed Init leaves the row's
    // old ids alone.
    m_strUserId = row.userId;
    m_strMainDataId = row.mainDataId;
    WidgetBinding::SetText(m_pPosition, row.position);
    WidgetBinding::SetText(m_pNick, row.nick);
    if (m_pNick != nullptr)
        m_pNick->SetProfileKeys(row.userId, row.mainDataId);
    WidgetBinding::SetText(m_pClub, row.club);
    WidgetBinding::SetText(m_pPoints, row.points);
    if (m_pCrest != nullptr)
    {
        // The crest gets the same ids as the nick. Its result is ignored: a crest that fails to
        // set up does not fail the row.
        CProfileNode::SPNInitInfo crest;
        crest.strUserId = row.userId;
        crest.strMainDataId = row.mainDataId;
        crest.pCrest = row.crest;
        (void)m_pCrest->Init(crest);
    }
    return true;
}

void CRankingSlot::Release()
{
    if (!IsInitialised())
        return;
    // With both ids cleared, OnTapped finds no player in a released row.
    m_strUserId.clear();
    m_strMainDataId.clear();
    CBaseSGBSlot::Release();
}

bool CRankingSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"posicion", Slot(m_pPosition)},
                                {"usuario", Slot(m_pNick)},
                                {"club", Slot(m_pClub)},
                                {"puntuacion", Slot(m_pPoints)},
                                {"escudo", Slot(m_pCrest)}});
}

void CRankingSlot::OnAddedToList()
{
    (void)SetupTouchProxy(m_pNick, GetList());
}

void CRankingSlot::OnTapped()
{
    // One id is enough to open the profile; the row is refused only when both are empty, the same
    // test MakeInfo uses for the crest.
    if (m_strUserId.empty() && m_strMainDataId.empty())
    {
        g_pLogFunc("INFO", "CRankingSlot::OnTapped(): the row has no player: nothing to open");
        return;
    }
    // The profile finds the player by the two ids; the nick is left empty.
    CShadowLabel::OpenProfile({"", m_strUserId, m_strMainDataId});
}
