#include "classes/client/view/gui/screens/CTutorialScreenLoaders.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/tutorial/CTutorialNode.h"

void CTutorialScreenLoaders::Register()
{
    CLoaderFactories::Add("CTutorialNode", &MakeGenericLoader<CTutorialNode>);
}
