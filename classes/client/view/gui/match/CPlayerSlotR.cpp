#include "classes/client/view/gui/match/CPlayerSlotR.h"

CPlayerSlotR::~CPlayerSlotR() = default;

const char* CPlayerSlotR::GetSGBFile()
{
    return "common/resources/layout/game/slots/partidoAlineacionInvertidoSlot.sgbi";
}
