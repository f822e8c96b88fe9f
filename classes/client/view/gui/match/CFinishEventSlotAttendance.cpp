/*
 * Fills one slot that shows either the attendance count or the supporters' mood in its place. The
 * base Init runs first; moodShown then picks which of the two widgets is visible, and only that
 * side gets its text. The widget pointers come from onAssignSGBMemberVariable, which has to have
 * run by the time the base Init returns, because the rest of Init reads them.
 */
#include "classes/client/view/gui/match/CFinishEventSlotAttendance.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/GameUtils.h"

using WidgetBinding::Slot;

CFinishEventSlotAttendance::~CFinishEventSlotAttendance()
{
    CBaseSGBLayer::Release();
}

bool CFinishEventSlotAttendance::Init(const FESAInitInfo& row)
{
    if (!CBaseSGBSlot::Init(row))
        return false;
    if (m_pMoodNode != nullptr)
        m_pMoodNode->setVisible(row.moodShown);
    if (m_pLabel != nullptr)
        m_pLabel->setVisible(!row.moodShown);
    IGameLocalization& texts = IGameLocalization::Get();
    if (row.moodShown)
    {
        WidgetBinding::SetText(m_pMoodTitle, texts.Localize("##IDS_SUPPORTERS_STATE_LABEL##"));
        if (m_pMood != nullptr)
        {
            // Text and colour come from the same moodLevel, so they have to be changed together or
            // the word and its tint disagree.
            m_pMood->SetText(texts.Localize(GameUtils::GetSupportersMoodText(row.moodLevel)));
            m_pMood->setColor(GameUtils::GetSupportersMoodColor(row.moodLevel));
        }
        return true;
    }
    WidgetBinding::SetText(m_pLabel,
                           texts.LocalizeParam("##IDS_ATTENDANCES##", GameUtils::FormatNumber(row.attendance, 0)));
    return true;
}

bool CFinishEventSlotAttendance::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"label", Slot(m_pLabel)},
                                {"nodeEstadoSocios", Slot(m_pMoodNode)},
                                {"estadoTituloLbl", Slot(m_pMoodTitle)},
                                {"estadoLbl", Slot(m_pMood)}});
}
