#include "classes/client/view/gui/tabs/CTabsController.h"

// The event detaches every listener still connected when it dies with the controller.
CTabsController::~CTabsController()
{
    CBaseSGBLayer::Release();
}
