#include "classes/client/view/gui/screens/CTutorialScreenLoaders.h"

#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"

void CTutorialScreenLoaders::Register()
{
    // The tutorial's other layers are opened by the tutorial itself; the loaders come from the layout class table.
    // The hints' popup, opened by class.
    ScreenKit::RegisterOpener<CHintPopup>();
}
