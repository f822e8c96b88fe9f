/*
 * Marks the separator row unselectable, then initialises it directly through CBaseSGBLayer.
 */
#include "classes/client/view/gui/widgets/CLineSlot.h"

bool CLineSlot::Init(const CSceneLayer::TInitInfo& info)
{
    SetSelectable(false);
    return CBaseSGBLayer::Init(info);
}
