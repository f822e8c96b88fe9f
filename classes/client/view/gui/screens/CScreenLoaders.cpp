#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include "classes/client/view/gui/building/CBuildingImageContainer.h"
#include "classes/client/view/gui/building/CBuildingReward.h"
#include "classes/client/view/gui/building/CLevelIcon.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"

namespace
{
struct SMaker
{
    const char* szClass;
    CLoaderFactories::TFactory factory;
};

// One row per class, by family; a layout-bound class takes MakeGenericLoader, a layer laid out in code
// MakeSceneLayerLoader.
const SMaker kMakers[] = {
    // building/
    {"CBuildingImageContainer", &MakeGenericLoader<CBuildingImageContainer>},
    {"CBuildingReward", &MakeGenericLoader<CBuildingReward>},
    {"CLevelIcon", &MakeGenericLoader<CLevelIcon>},
    // city/
    {"CCityLayer", &MakeSceneLayerLoader<CCityLayer>},
};
} // namespace

void CScreenLoaders::Register()
{
    for (const SMaker& maker : kMakers)
        CLoaderFactories::Add(maker.szClass, maker.factory);
}
