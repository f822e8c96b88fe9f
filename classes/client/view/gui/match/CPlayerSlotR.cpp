/*
 * Gives the mirrored row its destructor; all behaviour comes from CPlayerSlotL.
 */
#include "classes/client/view/gui/match/CPlayerSlotR.h"

CPlayerSlotR::~CPlayerSlotR() = default;
