/*
 * Checks power-up definitions, which name a modifier by ID and take part of their description and
 * icon from it. The modifier is found through the content manager, the text through a registered
 * localization, and the sprites through the graphics engine. Each test creates only the services
 * it needs, and some show what happens when one is absent. Because these services register
 * themselves, their lifetime within a test decides what the calls after them see.
 */
#include "classes/common/data/CPowerupDef.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CModifierDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
TEST(CPowerupDefTest, AlwaysSavesModifierAndDuration)
{
    auto pPowerup = Load<CPowerupDef>(R"({"ID":300,"category":3})");
    EXPECT_EQ(pPowerup->GetModifier(), -1);
    EXPECT_EQ(pPowerup->GetDuration(), 0);
    // Modifier and duration are written even at their defaults of -1 and 0, and so is the white
    // icon colour.
    EXPECT_EQ(SaveText(*pPowerup), R"({"ID":300,"category":3,"iconColor":"255,255,255","modifier":-1,"duration":0})");
    auto pLoaded = ReloadSaved(*Load<CPowerupDef>(R"({"ID":310,"category":4,"modifier":3001,"duration":600})"));
    EXPECT_EQ(pLoaded->GetModifier(), 3001);
    EXPECT_EQ(pLoaded->GetDuration(), 600);
}

struct SCheckCase
{
    const char* name;
    const char* szJson;
    const char* szErrors;
};

class CPowerupDefCheckTest : public testing::TestWithParam<SCheckCase>
{
};

TEST_P(CPowerupDefCheckTest, ReportsModifierAndDuration)
{
    CGameContentMgr content;
    // The only modifier that exists in these cases, so both an unset ID (-1) and 5 are reported as
    // invalid.
    AddDef<CModifierDef>(content, R"({"ID":3001})");
    EXPECT_EQ(CheckText(*Load<CPowerupDef>(GetParam().szJson)), GetParam().szErrors);
}

// Category 3 may go without a duration, while category 4 may not, and neither may an object
// without a category. That last one also fails the general item check, whose line comes before the
// power-up lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPowerupDefCheckTest,
    testing::Values(SCheckCase{"AcceleratorWithoutDuration", R"({"ID":300,"category":3,"modifier":3001})", ""},
                    SCheckCase{"PowerupWithoutDuration", R"({"ID":310,"category":4,"modifier":3001})",
                               "Power up 310: La duracion no puede ser 0\n"},
                    SCheckCase{"NoModifier", R"({"ID":311,"category":4,"duration":60})",
                               "Power up 311: La id del modificador es invalida\n"},
                    SCheckCase{"ItemLinesFirst", R"({"ID":312,"modifier":5})",
                               "Item 312: La categoria no  es valida\n"
                               "Power up 312: La id del modificador es invalida\n"
                               "Power up 312: La duracion no puede ser 0\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CPowerupDefTest, FindsItsModifierOnceItExists)
{
    CGameContentMgr content;
    auto pPowerup = Load<CPowerupDef>(R"({"ID":310,"modifier":3001})");
    // The modifier does not exist yet. This failed lookup must not be remembered, or the call
    // after AddDef would still return null.
    EXPECT_EQ(pPowerup->GetModifierDef(), nullptr);
    auto* pModifier = AddDef<CModifierDef>(content, R"({"ID":3001,"val":5})");
    EXPECT_EQ(pPowerup->GetModifierDef(), pModifier);
    // A new modifier ID (a patch) is looked up again.
    auto* pOther = AddDef<CModifierDef>(content, R"({"ID":3002})");
    TJson patched = Parse(R"({"ID":310,"modifier":3002})");
    ASSERT_TRUE(pPowerup->Load(patched.get()));
    EXPECT_EQ(pPowerup->GetModifierDef(), pOther);
}

// Stands in for the game's localization from construction to destruction and wraps what it is
// given in L(...). The result thus shows which method was called and with which arguments.
// Registration holds a single pointer and the destructor clears it, so two of these objects must
// not overlap.
class CRecordingLocalization : public IGameLocalization
{
public:
    CRecordingLocalization() { Register(this); }
    ~CRecordingLocalization() override { Register(nullptr); }
    std::string Localize(const std::string& strId) override { return "L(" + strId + ")"; }
    std::string LocalizeParam(const std::string& strId, const std::string& strArg) override
    {
        return "L(" + strId + "," + strArg + ")";
    }
    int GetLanguageType() override { return 0; }
};

TEST(CPowerupDefTest, DescriptionHasTheModifierValue)
{
    CGameContentMgr content;
    AddDef<CModifierDef>(content, R"({"ID":3001,"val":25})");
    std::string strText;
    // No localization is registered yet, so the description comes back as its raw ID.
    Load<CPowerupDef>(R"({"ID":310,"description":"##IDS_PU##","modifier":3001})")->GetDescriptionText(strText);
    EXPECT_EQ(strText, "##IDS_PU##");
    CRecordingLocalization localization;
    // The modifier's value 25 is passed on as text, which shows in the second argument inside
    // L(...).
    Load<CPowerupDef>(R"({"ID":310,"description":"##IDS_PU##","modifier":3001})")->GetDescriptionText(strText);
    EXPECT_EQ(strText, "L(##IDS_PU##,25)");
    // Modifier 9 does not exist, so there is no value to insert and the text is localized without
    // a parameter.
    Load<CPowerupDef>(R"({"ID":311,"description":"##IDS_PU##","modifier":9})")->GetDescriptionText(strText);
    EXPECT_EQ(strText, "L(##IDS_PU##)");
}

TEST(CPowerupDefTest, IconLayersDependOnTheCategory)
{
    CFakeGraphics graphics;
    CGameContentMgr content;
    AddDef<CModifierDef>(content, R"({"ID":3001,"icon":"mod.png"})");
    AddDef<CModifierDef>(content, R"({"ID":3002})");

    auto pPowerup = Load<CPowerupDef>(R"({"ID":310,"category":4,"modifier":3001,"iconColor":"1,2,3"})");
    CFakeGraphics::SNode* pNode = CFakeGraphics::Get(pPowerup->CreateGraphicSprite());
    ASSERT_EQ(pNode->children.size(), 3u);
    // The root sprite has no picture of its own and only carries the layers. Children are stacked
    // in order, so the tinted base lies first, then the frame, then the modifier's icon.
    EXPECT_EQ(pNode->strFrame, "");
    EXPECT_EQ(pNode->children[0]->strFrame, "grpEsp_iconbasepowerup@2x.png");
    EXPECT_EQ(pNode->children[0]->color, (SColorRGB{1, 2, 3}));
    EXPECT_EQ(pNode->children[1]->strFrame, "grpEsp_iconframepowerup@2x.png");
    EXPECT_EQ(pNode->children[2]->strFrame, "mod.png");
    EXPECT_EQ(CFakeGraphics::Get(pPowerup->CreateIconSprite())->children.size(), 3u);

    auto pAccelerator = Load<CPowerupDef>(R"({"ID":300,"category":3,"modifier":3001})");
    pNode = CFakeGraphics::Get(pAccelerator->CreateGraphicSprite());
    // Category 3 has its own base picture and no frame layer, which leaves two children.
    ASSERT_EQ(pNode->children.size(), 2u);
    EXPECT_EQ(pNode->children[0]->strFrame, "grpEsp_iconAceleradorBase@2x.png");
    EXPECT_EQ(pNode->children[1]->strFrame, "mod.png");

    // Modifier 3002 exists but names no icon, so no layer is added for it and only the base
    // remains.
    auto pPlain = Load<CPowerupDef>(R"({"ID":301,"category":3,"modifier":3002})");
    EXPECT_EQ(CFakeGraphics::Get(pPlain->CreateGraphicSprite())->children.size(), 1u);
}

TEST(CPowerupDefTest, WithoutTheEngineNoIconIsMade)
{
    // No CFakeGraphics is created in this test, so the call has to return null instead of building
    // sprites.
    EXPECT_EQ(Load<CPowerupDef>(R"({"ID":310,"category":4})")->CreateGraphicSprite(), nullptr);
}
} // namespace
