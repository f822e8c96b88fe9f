#include "classes/client/view/gui/screens/CTutorialScreenLoaders.h"

void CTutorialScreenLoaders::Register()
{
    // The tutorial's layers are opened by the tutorial itself; their loaders come from the layout class table.
}
