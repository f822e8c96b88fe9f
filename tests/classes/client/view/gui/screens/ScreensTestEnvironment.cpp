#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include <gtest/gtest.h>

namespace
{
// Every test of the screens runs with their loaders known, as the game does: registered before any view director
// registers its own.
class CScreensEnvironment : public testing::Environment
{
public:
    void SetUp() override { CScreenLoaders::Register(); }
};

[[maybe_unused]] testing::Environment* const g_pScreensEnvironment =
    testing::AddGlobalTestEnvironment(new CScreensEnvironment());
} // namespace
