/*
 * Turns small numeric game values into label texts and colours by table lookup. Skill names and
 * the finish-now text come back localized, while the mood text is the bare key; mood text and
 * colour share one table, so they cannot disagree about a mood.
 */
#include "classes/client/view/gui/framework/GameUtilsLabels.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCard.h"

namespace
{
struct SMood
{
    const char* szKey;
    sg2d::sgColor3B colour;
};

// The row index is the mood, from 0 (very good) to 3 (very bad). Mood() checks against a literal
// 4, which has to change with the number of rows.
const SMood kMoods[] = {
    {"##IDS_SUPPORTERS_STATE_VERYGOOD##", {90, 250, 13}},
    {"##IDS_SUPPORTERS_STATE_GOOD##", {167, 207, 25}},
    {"##IDS_SUPPORTERS_STATE_BAD##", {235, 133, 38}},
    {"##IDS_SUPPORTERS_STATE_VERYBAD##", {236, 59, 1}},
};

const SMood* Mood(int nMood)
{
    return nMood >= 0 && nMood < 4 ? &kMoods[nMood] : nullptr;
}
} // namespace

namespace GameUtils
{
std::string GetCardSkillName(int nSkill)
{
    static const char* const kKeys[] = {"##IDS_CARD_SKILL_DEFENSE##", "##IDS_CARD_SKILL_CONTROL##",
                                        "##IDS_CARD_SKILL_ATACK##"};
    // Tested before the range check, which would otherwise turn -1 into an empty text.
    if (nSkill == CCard::kSkillNone)
        return "-";
    if (nSkill < 0 || nSkill >= CCard::kSkillCount)
        return "";
    return IGameLocalization::Get().Localize(kKeys[nSkill]);
}

std::string GetFinishNowText(const CTaskData& task)
{
    const CTaskDef* pDef = task.GetTaskDef();
    // A task without a definition gets -1, which matches neither 0 nor 4 and so takes the general
    // task text.
    const int nType = pDef ? pDef->GetType() : -1;
    const char* szKey = nType == 0   ? "##IDS_GEN_BUILDING_NOW##"
                        : nType == 4 ? "##IDS_GEN_INV_NOW##"
                                     : "##IDS_GEN_TASK_NOW##";
    return IGameLocalization::Get().LocalizeParam(szKey, FormatTime(task.GetTimeLeft(), true, 3, 0));
}

std::string GetSupportersMoodText(int nMood)
{
    const SMood* pMood = Mood(nMood);
    return pMood ? pMood->szKey : "";
}

sg2d::sgColor3B GetSupportersMoodColor(int nMood)
{
    const SMood* pMood = Mood(nMood);
    return pMood ? pMood->colour : sg2d::sgColor3B{255, 255, 255};
}
} // namespace GameUtils
