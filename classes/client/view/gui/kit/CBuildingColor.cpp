/*
 * Finds a building's colour by walking its task definitions and taking the icon colour of the
 * first one of a suitable type; without a match, or without the content manager, a fixed red is
 * returned.
 */
#include "classes/client/view/gui/kit/CBuildingColor.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CTaskDef.h"

SColorRGB CBuildingColor::Of(int32_t nBuildingDefId)
{
    if (const CGameContentMgr* pContent = CGameContentMgr::GetInstance())
        for (const CTaskDef* pTask : pContent->GetTaskDefsByBuilding(nBuildingDefId))
        {
            const int32_t nType = pTask->GetType();
            if (nType == CTaskDef::kResearch || nType == CTaskDef::kShopTask || nType == CTaskDef::kFanParty ||
                nType == CTaskDef::kFanCampaign)
                return pTask->GetIconColor();
        }
    return SColorRGB{233, 63, 50};
}
