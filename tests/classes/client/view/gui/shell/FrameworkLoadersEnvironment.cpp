#include "classes/client/view/gui/shell/CFrameworkLoaders.h"

#include <gtest/gtest.h>

namespace
{
// Every test of the UI framework runs with the framework's own loaders known, as the game does: registered before
// any view director registers its own.
class CFrameworkLoadersEnvironment : public testing::Environment
{
public:
    void SetUp() override { CFrameworkLoaders::Register(); }
};

[[maybe_unused]] testing::Environment* const g_pFrameworkLoadersEnvironment =
    testing::AddGlobalTestEnvironment(new CFrameworkLoadersEnvironment());
} // namespace
