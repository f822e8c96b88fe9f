#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The city's, the buildings' and the shop's screens, rows and components take the members their layouts name and
// answer false for any other name, so the layout reader hands a stray member to its own defaults instead of the
// class swallowing it unseen. A page without behaviour of its own takes none.
namespace
{
struct MemberNameCase
{
    const char* name;
    const char* registration;
};

const MemberNameCase kMemberNameCases[] = {
    {"MainHeader", "headerCompMain"},
    {"CityHeader", "headerCompCity"},
    {"CityHeaderPage", "cityHeaderSlot"},
    {"TicketCounter", "headerCityFxTicket"},
    {"BulletinTicker", "bulletinTicker"},
    {"BulletinRow", "bulletinSlot"},
    {"CityFooter", "footerShell"},
    {"CityFooterPage", "cityShellSlot"},
    {"FooterHandle", "footerHeader"},
    {"BuildingScreen", "buildingLayer"},
    {"BuildingPanel", "buildingGeneral"},
    {"CollectedIncome", "mainBuildingRecompensa"},
    {"GiftShop", "giftShop"},
    {"MemberOffice", "memberOffice"},
    {"Exchanger", "exchanger"},
    {"RequirementList", "requisitesList"},
    {"RequirementRow", "resourceSlot"},
    {"TrainingFieldList", "camposEntrena"},
    {"ShopList", "tiendasList"},
    {"BuildingListRow", "camposEntrenaSlot"},
    {"TaskList", "taskList"},
    {"ShopTaskList", "taskListShops"},
    {"CityTaskBar", "tareasList"},
    {"PowerUpRow", "powerupDisplaySlot"},
    {"PowerUpsPopup", "powerupsPopup"},
    {"ItemListPopup", "shopPopUp"},
    {"MissingResourcesPopup", "faltarecursospopup"},
    {"MissingResourceRow", "faltarecursosslot"},
    {"ProcessRow", "procesosSlot"},
    {"LevelIcon", "levelIcon"},
    {"TaskRow", "taskSlot"},
    {"PopupItemRow", "popupItemSlot"},
    {"PowerUpSelectionRow", "powerupSelectionSlot"},
    {"BuildingPowerUps", "buildingPowerUps"},
    {"FanClub", "fansClub"},
    {"FanClubRow", "clubFansSlot"},
};

class CityShopMemberNamesGLTest : public widgets_test::WidgetsGLTest,
                                  public ::testing::WithParamInterface<MemberNameCase>
{
protected:
    static void ExpectRefused(sg2d::extension::SGBMemberVariableAssigner* pAssigner, sg2d::SGNode* pNode)
    {
        sg2d::SGNode* pStray = sg2d::SGNode::create();
        for (const char* szName : {"strayMember", "list2", "SGNodeNothing"})
            EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create(szName), pStray)) << szName;
    }
};

TEST_P(CityShopMemberNamesGLTest, AMemberNameTheClassDoesNotKnowIsRefused)
{
    const MemberNameCase& param = GetParam();
    const TLayoutClassRow* pRow = CLayoutClassTable::Find(param.registration);
    ASSERT_NE(nullptr, pRow) << param.registration;
    ASSERT_FALSE(pRow->strLayout.empty()) << param.registration;
    sg2d::SGNode* pNode = m_pDirector->LoadSGB(pRow->strLayout.c_str(), nullptr);
    auto* pAssigner = dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(pNode);
    ASSERT_NE(nullptr, pAssigner) << pRow->strLayout;
    ExpectRefused(pAssigner, pNode);
    // A name the class binds is still taken.
    for (const TLayoutMember& member : pRow->members)
        if (!member.bOptional)
        {
            EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create(member.strName), nullptr))
                << member.strName;
            break;
        }
}

INSTANTIATE_TEST_SUITE_P(Classes, CityShopMemberNamesGLTest, ::testing::ValuesIn(kMemberNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The building picture is laid out inside other layouts: it has no file of its own to load.
TEST_F(CityShopMemberNamesGLTest, TheBuildingPictureRefusesANameItDoesNotKnow)
{
    auto* pImage = new CBuildingImageContainer();
    pImage->autorelease();
    ExpectRefused(pImage, pImage);
    EXPECT_TRUE(pImage->onAssignSGBMemberVariable(pImage, sg2d::SGString::create("marco"), nullptr));
}
} // namespace
