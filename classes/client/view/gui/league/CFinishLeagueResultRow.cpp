/*
 * Fills one result line from its info: two score texts as given and a title chosen by the home
 * flag. The scores are strings so that a match without a result can show a dash. The owning panel
 * calls Init for each leg and Release when it closes, and the row's own destructor may release
 * again.
 */
#include "classes/client/view/gui/league/CFinishLeagueResultRow.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using WidgetBinding::Slot;

CFinishLeagueResultRow::~CFinishLeagueResultRow()
{
    CFinishLeagueResultRow::Release();
}

bool CFinishLeagueResultRow::Init(const TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // Each label is optional, so a layout without one still gives a working row.
    if (m_pFirstScore != nullptr)
        m_pFirstScore->setString(info.firstScore.c_str());
    if (m_pSecondScore != nullptr)
        m_pSecondScore->setString(info.secondScore.c_str());
    if (m_pTitle != nullptr)
        m_pTitle->setString(
            LeagueScreens::Localize(info.home ? "##IDS_LAB_MATCH_RES_HOME##" : "##IDS_LAB_MATCH_RES_AWAY##").c_str());
    return true;
}

void CFinishLeagueResultRow::Release()
{
    // Makes a repeated Release do nothing, as when the panel has released the row before its
    // destructor runs.
    if (!IsInitialised())
        return;
    CBaseSGBLayer::Release();
}

bool CFinishLeagueResultRow::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"ganaste_lbl", Slot(m_pTitle)},
                                {"resultado1_lbl", Slot(m_pFirstScore)},
                                {"resultado2_lbl", Slot(m_pSecondScore)}});
}
