/*
 * Draws one quest as a row and opens its popup on a tap. SetSGBName makes the progress ring, Init
 * fills in the texts, ring and mode-dependent look, and Refresh brings the arrow and completed
 * look up to date later. Refresh checks that the quest book still holds the record before reading
 * it, because the row can outlive the quest it shows.
 */
#include "classes/client/view/gui/quests/CQuestSlot.h"

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

const CMemberTable<CQuestSlot>& CQuestSlot::Members()
{
    // One table serves both Bind and Find, so a widget is bound and looked up under the same name.
    // The names must match those in the layout.
    static const CMemberTable<CQuestSlot> table{
        {"titleText_v2", &CQuestSlot::m_pTitle},
        {"titleText_v3", &CQuestSlot::m_pDescription},
        {"pressedEffect", &CQuestSlot::m_pPressed},
        {"completedShape", &CQuestSlot::m_pCompleted},
        {"iconMissionComplete", &CQuestSlot::m_pCompletedIcon},
        {"arrowbien", &CQuestSlot::m_pArrow},
        {"blueShape", &CQuestSlot::m_pDailyBack},
        {"iconMissionRecomendada", &CQuestSlot::m_pRecommendedIcon},
        {"nodeProgreso", &CQuestSlot::m_pProgress},
        {"circleProgress", &CQuestSlot::m_pRingImage},
        {"porcentajeText", &CQuestSlot::m_pPercentage},
    };
    return table;
}

CQuestSlot::~CQuestSlot()
{
    CQuestSlot::Release();
}

bool CQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const QSInitInfo& slotInfo = WidgetBinding::InfoAs<QSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    // Copied, because Refresh and OnTapped need the quest and list long after this call.
    m_info = slotInfo;
    // The highlight is drawn only while the row is pressed: at rest it would wash out the row's colours.
    GameUtils::SetVisible(m_pPressed, false);
    SetHighlight(m_pPressed);
    const CQuestData* pQuest = m_info.quest;
    const CQuestDef* pDef = pQuest != nullptr ? pQuest->GetQuestDef() : nullptr;
    // A row without a quest or definition still counts as initialised, but its texts and ring are
    // left unset.
    if (pDef == nullptr)
        return true;
    // Completion outranks the mode: a completed daily step loses its blue back and a completed
    // recommended quest its icon.
    const bool bCompleted = pQuest->GetState() == CQuestData::kCompleted;
    GameUtils::SetVisible(m_pDailyBack, m_info.mode == kDailyStep && !bCompleted);
    GameUtils::SetVisible(m_pRecommendedIcon, m_info.mode == kRecommendedLook && !bCompleted);
    if (m_pTitle != nullptr)
        m_pTitle->setString(QuestScreens::Localize(pDef->GetTitle()).c_str());
    if (m_pDescription != nullptr)
        m_pDescription->setString(QuestScreens::Description(*pQuest).c_str());
    GameUtils::SetVisible(m_pProgress, false);
    // A new quest has no progress to show and a completed one needs none, so only quests in
    // between get the ring.
    if (pQuest->IsNew() || bCompleted)
        GameUtils::SetVisible(m_pRing, false);
    else
    {
        GameUtils::SetVisible(m_pProgress, true);
        if (m_pRing != nullptr)
            m_pRing->setPercentage(QuestScreens::Percentage(*pQuest));
        GameUtils::SetVisible(m_pRing, true);
        if (m_pPercentage != nullptr)
            m_pPercentage->setString("");
    }
    // Comes after the IsNew test above, because Refresh may report the quest as seen.
    Refresh();
    return true;
}

void CQuestSlot::Release()
{
    if (!IsInitialised())
        return;
    m_info = QSInitInfo();
    CBaseSGBSlot::Release();
}

void CQuestSlot::SetSGBName(const char* szName)
{
    CBaseSGBSlot::SetSGBName(szName);
    // The ring is made from m_pRingImage, so this follows the base call; the null check keeps a
    // second call from making another ring.
    if (m_pRing == nullptr)
        m_pRing = QuestScreens::MakeRing(m_pRingImage);
}

bool CQuestSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

SGNode* CQuestSlot::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

void CQuestSlot::Refresh()
{
    // Set before the record is checked, so the arrow is right even on a row whose quest is gone.
    GameUtils::SetVisible(m_pArrow, IsSelectable());
    // A record the book let go is freed: the row keeps its look and reads nothing.
    if (!QuestScreens::Holds(m_info.quest))
        return;
    const CQuestData& quest = *m_info.quest;
    const bool bCompleted = quest.GetState() == CQuestData::kCompleted;
    GameUtils::SetVisible(m_pCompleted, bCompleted);
    GameUtils::SetVisible(m_pCompletedIcon, bCompleted);
    // Showing the row is what marks a new quest as seen. The recommended look is exempt, so the
    // quest stays new there.
    if (quest.IsNew() && m_info.mode != kRecommendedLook)
        if (CQuestMgr* pQuests = CGameWorld::GetQuestMgr())
            (void)pQuests->MarkQuestSeen(quest);
}

void CQuestSlot::OnTapped()
{
    (void)QuestScreens::OpenInfo(m_info.quest, m_info.list, false);
}
