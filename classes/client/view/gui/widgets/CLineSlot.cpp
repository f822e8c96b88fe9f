#include "classes/client/view/gui/widgets/CLineSlot.h"

bool CLineSlot::Init(const CSceneLayer::TInitInfo& info)
{
    SetSelectable(false);
    return CBaseSGBLayer::Init(info);
}

const char* CLineSlot::GetSGBFile()
{
    return "common/resources/layout/slots/separacionGenericaSlot.sgbi";
}
