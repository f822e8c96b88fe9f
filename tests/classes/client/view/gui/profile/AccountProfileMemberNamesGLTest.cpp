/*
 * Builds each account, settings or profile layout listed in a table, through the class registry
 * and the scene reader, and checks how its root node answers member names. A row's registered name
 * leads to a layout path, the director loads that path, and the loaded root is asked directly to
 * claim one name it knows and others it does not. The fixture keeps the root, because it serves
 * both as the object asked and as the target passed in the call.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// The account, settings and profile screens' classes claim the member names of their own tables and refuse any
// other: a name their code does not know is left to the reader, never claimed and dropped.
namespace
{
// One table row: the test's label, the registered class name used for the registry lookup, and one
// member name its code must claim.
struct Case
{
    const char* name;
    const char* szRegistered;
    const char* szKnown;
};

class AccountProfileMemberNamesGLTest : public widgets_test::WidgetsGLTest, public ::testing::WithParamInterface<Case>
{
protected:
    // Returns null for an unregistered name, for a row without a layout, and for a root that does
    // not implement the assigner interface, so a caller must check the result before using it.
    sg2d::extension::SGBMemberVariableAssigner* Loaded(const char* szRegistered)
    {
        const auto& rows = CLayoutClassTable::Rows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const TLayoutClassRow& row) { return row.strName == szRegistered; });
        if (it == rows.end() || it->strLayout.empty())
            return nullptr;
        m_pNode = m_pDirector->LoadSGB(it->strLayout.c_str(), nullptr);
        // The cast runs on the root itself, so the class under test has to be the layout's top
        // node, not a child.
        return dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(m_pNode);
    }

    // Set by Loaded and passed back as the assignment target; it stays null if the lookup fails.
    sg2d::SGNode* m_pNode = nullptr;
};

TEST_P(AccountProfileMemberNamesGLTest, AKnownNameIsClaimedAndAnyOtherRefused)
{
    const Case& c = GetParam();
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded(c.szRegistered);
    ASSERT_NE(pAssigner, nullptr) << c.szRegistered;
    // The node argument is null, so the answer can depend only on the name: a class must claim a
    // name it knows even when there is no node to store.
    EXPECT_TRUE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(c.szKnown), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create("noSuchMember"), nullptr));
    EXPECT_FALSE(pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(""), nullptr));
}

// Two rows may share a registered name to check two of its members, as KitEditor and
// KitEditorBaseMember both do with editShirt.
const Case kCases[] = {
    {"SettingsPopup", "settingsPopup", "nodeAtrasButton"},
    {"SettingsRow", "configurationSlot", "pressedEffect"},
    {"SettingsInfoRow", "settingsInfoSlot", "terminosbtn"},
    {"SettingsSwitchRow", "settingsSwitchSlot", "selectpoint"},
    {"SettingsToggleRow", "settingsToggleSlot", "btn_toggle"},
    {"ServerRow", "serverslot", "ocupacion"},
    {"LoginBasicPopup", "loginBasicPopup", "btn_simple"},
    {"AvatarSlot", "AvatarSlot", "levelNumber"},
    {"ClubNamePopup", "changeNamePopup", "itembtn"},
    {"ProfileLayer", "profile", "trophy3"},
    {"ProfileTabs", "profileTabs", "cabeceraTabs"},
    {"KitEditor", "editShirt", "centerEquip"},
    {"KitEditorBaseMember", "editShirt", "choose_lbl"},
    {"CrestOverview", "editShield", "element4"},
    {"KitLayer", "kitlayer", "tabsContainer"},
    {"CrestLayerEditor", "editShieldItem", "headerBack"},
    {"ColourMatrix", "colorMatrix", "selector24"},
    {"ColourCell", "colorMatrixElement", "candadoIcon"},
    {"ColourPicker", "colorPicker", "arrow"},
    {"ItemIcon", "profileItemSlot", "frameSelected"},
    {"ItemRow", "profileRowSlot", "itemSlot4"},
    {"CrestLayerButton", "profileShieldItemButton", "btn_slot"},
    {"CrestTabs", "profileEditTabs", "btn4"},
    {"InfoPage", "profileInfoLayer", "btn_estadisticas"},
    {"GeneralPanel", "profileInfoSlotGeneral", "XPInfoBar"},
    {"ExperienceBar", "profileInfoSlotGeneralBar", "info_lbl"},
    {"ProductionPanel", "profileInfoSlotProduction", "PSociosporcentajeNum"},
    {"ResourcesPanel", "profileInfoSlotResources", "NCartasNum"},
    {"AccountPanel", "profileInfoSlotNickServer", "buttonCambiar"},
    {"TrophyRoom", "trophiesLayer", "headerCompBack"},
    {"TrophyShelf", "trophieSlot", "SGSpriteGlow3"},
    {"ProfileTrophy", "ProfileTrophy", "selecciona"},
    {"TrophyTooltip", "trophylTooltip", "barratext"},
};
// The label becomes the test name's suffix, so it must be unique and made of letters and digits;
// that is why rows sharing a registered name still need different labels.
INSTANTIATE_TEST_SUITE_P(Classes, AccountProfileMemberNamesGLTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
