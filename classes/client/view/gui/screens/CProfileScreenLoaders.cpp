#include "classes/client/view/gui/screens/CProfileScreenLoaders.h"

#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"

void CProfileScreenLoaders::Register()
{
    ScreenKit::RegisterOpener<CTrophiesLayer>();
}
