#include "classes/client/view/gui/screens/CTutorialScreenLoaders.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CTutorialNode.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"
#include "classes/client/view/gui/tutorial/CTooltipLayer.h"
#include "classes/client/view/gui/tutorial/CTutorialEditPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialPopup.h"

void CTutorialScreenLoaders::Register()
{
    AddGenericLoader<CTutorialNode>();
    AddGenericLoader<CTutorialPopup>();
    AddGenericLoader<CTutorialEditPopup>();
    AddGenericLoader<CTooltipLayer>();
    AddGenericLoader<CHintPopup>();

    // The hints' popup, opened by class.
    ScreenKit::RegisterOpener<CHintPopup>();
}
