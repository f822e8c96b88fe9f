#include "sg2d/platform/SGEGLViewProtocol.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class TestView : public SGEGLViewProtocol
{
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

struct DesignCase
{
    const char* name;
    float fScreenW, fScreenH;
    ResolutionPolicy ePolicy;
    float fScale;
    SGRect viewPort;
    SGSize visibleSize;
    SGPoint visibleOrigin;
};

class SGEGLViewProtocolDesignTest : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P(SGEGLViewProtocolDesignTest, ScaleViewportAndVisibleArea)
{
    const DesignCase& c = GetParam();
    TestView view;
    view.setFrameSize(c.fScreenW, c.fScreenH);
    view.setDesignResolutionSize(480, 320, c.ePolicy);
    EXPECT_FLOAT_EQ(c.fScale, view.getScaleX());
    EXPECT_FLOAT_EQ(c.fScale, view.getScaleY());
    EXPECT_NEAR(c.viewPort.origin.x, view.getViewPortRect().origin.x, 0.01f);
    EXPECT_NEAR(c.viewPort.origin.y, view.getViewPortRect().origin.y, 0.01f);
    EXPECT_NEAR(c.viewPort.size.width, view.getViewPortRect().size.width, 0.01f);
    EXPECT_NEAR(c.viewPort.size.height, view.getViewPortRect().size.height, 0.01f);
    EXPECT_NEAR(c.visibleSize.width, view.getVisibleSize().width, 0.01f);
    EXPECT_NEAR(c.visibleSize.height, view.getVisibleSize().height, 0.01f);
    EXPECT_NEAR(c.visibleOrigin.x, view.getVisibleOrigin().x, 0.01f);
    EXPECT_NEAR(c.visibleOrigin.y, view.getVisibleOrigin().y, 0.01f);
    EXPECT_EQ(c.ePolicy, view.getResolutionPolicy());
}

const DesignCase kDesignCases[] = {
    {"ShowAllExact", 960, 640, kResolutionShowAll, 2, SGRect(0, 0, 960, 640), SGSize(480, 320), SGPoint(0, 0)},
    {"ShowAllWide", 1136, 640, kResolutionShowAll, 2, SGRect(88, 0, 960, 640), SGSize(480, 320), SGPoint(0, 0)},
    {"NoBorderWide", 1136, 640, kResolutionNoBorder, 1136.0f / 480, SGRect(0, -58.67f, 1136, 757.33f),
     SGSize(480, 270.42f), SGPoint(0, 24.79f)},
};

INSTANTIATE_TEST_SUITE_P(Policies, SGEGLViewProtocolDesignTest, ::testing::ValuesIn(kDesignCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGEGLViewProtocolTest : public SGEngineTest
{
};

TEST_F(SGEGLViewProtocolTest, FrameSizeBecomesTheDesignSizeUntilOneIsSet)
{
    TestView view;
    EXPECT_EQ(kResolutionUnKnown, view.getResolutionPolicy());
    view.setFrameSize(320, 480);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(SGSize(320, 480)));
    view.setDesignResolutionSize(0, 240, kResolutionExactFit);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(SGSize(320, 480)));
    EXPECT_EQ(kResolutionUnKnown, view.getResolutionPolicy());
    view.setDesignResolutionSize(160, 160, kResolutionExactFit);
    EXPECT_FLOAT_EQ(2.0f, view.getScaleX());
    EXPECT_FLOAT_EQ(3.0f, view.getScaleY());
    EXPECT_SG_ASSERT(view.setDesignResolutionSize(1, 1, kResolutionUnKnown), "resolutionPolicy != kResolutionUnKnown");
}

TEST_F(SGEGLViewProtocolTest, ViewNameKeepsFiftyCharactersAndIgnoresEmptyNames)
{
    TestView view;
    view.setViewName("game");
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_STREQ("game", view.getViewName());
    view.setViewName(std::string(60, 'n').c_str());
    EXPECT_EQ(std::string(50, 'n'), view.getViewName());
}
} // namespace
