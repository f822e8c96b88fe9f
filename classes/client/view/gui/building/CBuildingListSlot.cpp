/*
 * Shows one building's current task in a row and follows it until it ends. ReadTask fetches the
 * task from the building and UpdateState draws what was fetched, so ReadTask has to come first
 * whenever the task may have changed. Tick moves the countdown, notices the end of the task and
 * redraws the level when it changes. A tap opens the screen for the building's kind, and its
 * closing brings control back to OnScreenClosed, which reads and draws the task again.
 */
#include "classes/client/view/gui/building/CBuildingListSlot.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

class CCardsTrainingLayer;

using namespace sg2d;
using BuildingScreens::Localize;

namespace
{
const sgColor3B kWhite = {255, 255, 255};

// Gives -1 without a building or a definition. Callers rely on that value matching neither kind:
// once the kind is matched they use the building with no null check.
int TypeOf(const CBuilding* pBuilding)
{
    const CBuildingDef* pDef = pBuilding != nullptr ? pBuilding->GetBuildingDef() : nullptr;
    return pDef != nullptr ? pDef->GetType() : -1;
}
} // namespace

CBuildingListSlot::~CBuildingListSlot()
{
    CBuildingListSlot::Release();
}

// Null for a position outside 0 to 3 and for a mark the layout did not bind. The index follows the
// binding order, so 2 gives the sprite bound as "mf".
SGSprite* CBuildingListSlot::GetPositionMark(int nPosition) const
{
    return nPosition >= 0 && nPosition < 4 ? m_marks[nPosition] : nullptr;
}

// The order matters: the building is stored first, the timer and the picture are initialised
// before anything is drawn in them, and the task is read before UpdateState shows it. Ticking
// starts last, on a row that is already filled.
bool CBuildingListSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pBuilding = slotInfo.building;
    if (m_pTimer != nullptr)
        (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
    if (m_pImage != nullptr)
        (void)m_pImage->Init(CBaseSGBLayer::TSGBInitInfo());
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    m_nLevel = pData != nullptr ? pData->GetLevel() : 0;
    ShowLevel();
    for (CShadowLabel* pValue : {m_pStateValue, m_pSecondValue, m_pThirdValue})
        WidgetBinding::SetText(pValue, "-");
    for (SGSprite* pMark : m_marks)
        if (pMark != nullptr)
            pMark->setVisible(false);
    // Anything but a training field, a missing building included, gets the shop captions.
    const bool bTraining = TypeOf(m_pBuilding) == CBuildingDef::kTrainingFields;
    WidgetBinding::SetText(m_pStateTitle,
                           Localize(bTraining ? "##IDS_TRAINING_LAB_ESTADO##" : "##IDS_SHOP_LAB_ESTADO##"));
    WidgetBinding::SetText(m_pSecondTitle,
                           Localize(bTraining ? "##IDS_TRAINING_LAB_JUGADOR##" : "##IDS_SHOP_LAB_TAREA##"));
    WidgetBinding::SetText(m_pThirdTitle,
                           Localize(bTraining ? "##IDS_TRAINING_LAB_HABILIDAD##" : "##IDS_SHOP_LAB_RECOMPENSA##"));
    ReadTask();
    UpdateState();
    m_ticking.Set(true);
    return IsInitialised();
}

void CBuildingListSlot::Release()
{
    if (IsInitialised())
    {
        // The command's callback captures this row, so it is cancelled before the row's parts are
        // released.
        m_screen.Cancel();
        if (m_pTimer != nullptr)
            m_pTimer->Release();
        if (m_pImage != nullptr)
            m_pImage->Release();
        CPowerupSpark::Detach(m_pSpark);
        m_ticking.Set(false);
        m_pBuilding = nullptr;
        m_pTask = nullptr;
    }
    CBaseSGBSlot::Release();
}

bool CBuildingListSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    if (WidgetBinding::Bind(pName, pNode,
                            {{"SGLabelEstado", Slot(m_pStateTitle)},
                             {"SGLabelEstadoNombre", Slot(m_pStateValue)},
                             {"SGLabelJugador", Slot(m_pSecondTitle)},
                             {"SGLabelJugadorNombre", Slot(m_pSecondValue)},
                             {"SGLabelHabilidad", Slot(m_pThirdTitle)},
                             {"SGLabelHabilidadNombre", Slot(m_pThirdValue)},
                             {"SGLabelNivel", Slot(m_pLevel)},
                             {"SGBtimerComponent", Slot(m_pTimer)},
                             {"SGBBuildingImage", Slot(m_pImage)},
                             {"pressedEffect", Slot(m_pPressed)},
                             {"gk", Slot(m_marks[0])},
                             {"df", Slot(m_marks[1])},
                             {"mf", Slot(m_marks[2])},
                             {"fw", Slot(m_marks[3])}}))
    {
        // Bind runs for one name at a time, so the name is checked to hand over the highlight only
        // when that node itself has just been bound.
        if (m_pPressed != nullptr && WidgetBinding::Is(pName, "pressedEffect"))
            SetHighlight(m_pPressed);
        return true;
    }
    return false;
}

// Draws m_nLevel, not the building's live level, so the field has to be updated before the call.
void CBuildingListSlot::ShowLevel()
{
    WidgetBinding::SetText(m_pLevel, BuildingScreens::LocalizeParam("##IDS_LEVELUP_LVL##", std::to_string(m_nLevel)));
    const CBuildingDef* pDef = m_pBuilding != nullptr ? m_pBuilding->GetBuildingDef() : nullptr;
    if (m_pImage != nullptr && pDef != nullptr)
        m_pImage->ShowBuilding(pDef->GetID(), m_nLevel, true);
}

// The two kinds keep their task in different places: a training field on the building itself, a
// shop among the active tasks of its data. A building of another kind is treated like a shop.
void CBuildingListSlot::ReadTask()
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    if (TypeOf(m_pBuilding) == CBuildingDef::kTrainingFields)
        m_pTask = m_pBuilding->GetTrainingTask();
    else
        m_pTask = pData != nullptr ? pData->GetActiveTaskOfType(CTaskDef::kShopTask) : nullptr;
    // Arms the check in Tick, which clears the flag once the task has ended.
    m_bHasTask = m_pTask != nullptr;
}

// Resets the state and the countdown only; the second and third values are left to the caller.
// White undoes the green of a running task.
void CBuildingListSlot::ShowIdle()
{
    if (m_pStateValue != nullptr)
    {
        m_pStateValue->SetText("-");
        m_pStateValue->setColor(kWhite);
    }
    if (m_pTimer != nullptr)
        m_pTimer->SetTime(0);
}

// Draws from m_pTask alone and can be repeated freely. It has three outcomes: no task gives dashes
// everywhere, a task without a finish time keeps its details but shows an idle state, and a
// running task shows state, time left and possibly a spark.
void CBuildingListSlot::UpdateState()
{
    // Cleared on each pass, otherwise the mark of the player trained before could stay lit beside
    // the new one.
    for (SGSprite* pMark : m_marks)
        if (pMark != nullptr)
            pMark->setVisible(false);
    if (m_pTask == nullptr)
    {
        ShowIdle();
        WidgetBinding::SetText(m_pSecondValue, "-");
        WidgetBinding::SetText(m_pThirdValue, "-");
        CPowerupSpark::Detach(m_pSpark);
        return;
    }
    std::string strState;
    // The class of the task, not the kind of the building, decides which details are shown.
    if (auto* pTraining = dynamic_cast<CTrainingTaskData*>(m_pTask))
    {
        const CCardData* pCard = pTraining->GetCardData();
        WidgetBinding::SetText(m_pSecondValue, pCard != nullptr ? pCard->GetFullName() : "-");
        const CCardDef* pCardDef = pCard != nullptr ? pCard->GetCardDef() : nullptr;
        // A card without a definition, or with a type outside the four positions, simply leaves
        // all marks hidden.
        if (SGSprite* pMark = pCardDef != nullptr ? GetPositionMark(pCardDef->GetType()) : nullptr)
            pMark->setVisible(true);
        WidgetBinding::SetText(m_pThirdValue, GameUtils::GetCardSkillName(pTraining->GetSkillId()));
        strState = Localize("##IDS_TRAINING_LAB_ENTRENANDO##");
    }
    else
    {
        WidgetBinding::SetText(m_pSecondValue, m_pTask->GetTitleText());
        WidgetBinding::SetText(m_pThirdValue, GameUtils::FormatNumber(m_pTask->GetTotalRewardCoins(), 0));
        strState = Localize("##IDS_SHOP_LAB_ACTIVO##");
    }
    // A finish time below 1 means the task is not running. The details set above stay visible, and
    // no spark is attached.
    if (m_pTask->GetFinishTS() < 1)
    {
        ShowIdle();
        return;
    }
    if (m_pStateValue != nullptr)
    {
        m_pStateValue->SetText(strState);
        m_pStateValue->setColor(GameUtils::ColorBrightGreen());
    }
    if (m_pTimer != nullptr)
    {
        m_pTimer->setVisible(true);
        m_pTimer->SetTime(m_pTask->GetTimeLeft());
    }
    const CTaskDef* pDef = m_pTask->GetTaskDef();
    // Attached only when there is none yet, so repeated updates do not pile up sparks on the time
    // label.
    if (pDef != nullptr && pDef->HasActiveTimeModifier() && m_pSpark == nullptr && m_pTimer != nullptr)
        m_pSpark = CPowerupSpark::Attach(m_pTimer->GetTimeLabel());
}

void CBuildingListSlot::Tick()
{
    // The end of a task is handled once: the flag is cleared before UpdateState, so later ticks
    // skip this block until ReadTask finds a task again.
    if (m_bHasTask)
    {
        if (m_pTask == nullptr || m_pTask->GetFinishTS() < 1)
        {
            m_bHasTask = false;
            UpdateState();
        }
        else if (m_pTimer != nullptr)
            m_pTimer->SetTime(m_pTask->GetTimeLeft());
    }
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    // Compares first so that the label and the picture are redrawn only on a change, for instance
    // when the data goes from level 2 to 3, and not on each tick.
    if (pData != nullptr && pData->GetLevel() != m_nLevel)
    {
        m_nLevel = pData->GetLevel();
        ShowLevel();
    }
}

// Both screens report back to OnScreenClosed whatever their result, since the task may have
// changed either way. Buildings of other kinds ignore the tap.
void CBuildingListSlot::OnTapped()
{
    const int nType = TypeOf(m_pBuilding);
    if (nType == CBuildingDef::kTrainingFields)
    {
        TTrainingArgs training;
        training.building = m_pBuilding;
        // Asked from the building at the moment of the tap, not taken from m_pTask, which may date
        // from an earlier read.
        training.task = m_pBuilding->GetTrainingTask();
        (void)m_screen.Follow(
            ScreenOpeners::Ask<CCardsTrainingLayer, TTrainingArgs>(training),
            [this](bool, CKeloLatentResult*) { OnScreenClosed(); }, CScreenCommand::Quiet());
        return;
    }
    if (nType != CBuildingDef::kShop)
        return;
    CTaskListShop::TTLInfo shop;
    shop.building = m_pBuilding;
    shop.plotId = -1;
    (void)m_screen.Follow(
        CTaskListShop::Show(shop), [this](bool, CKeloLatentResult*) { OnScreenClosed(); }, CScreenCommand::Quiet());
}

// The task is read before the list is refreshed, because Refresh only redraws the stored task. The
// row then updates itself as well, so it is right even when it has no list.
void CBuildingListSlot::OnScreenClosed()
{
    if (!IsInitialised())
        return;
    ReadTask();
    if (CScrollList* pList = GetList())
        pList->RefreshSlots();
    UpdateState();
}
