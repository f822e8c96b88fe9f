/*
 * Builds a shop row by hand, without a layout, and checks that it shows the item's name and keeps
 * its count in step with the player's holdings. Make passes plain labels and a node through
 * onAssignSGBMemberVariable, which hands them to BindItemMember; Init then ties the row to one
 * item. From there changes reach the row through the player data, until Release cuts it off.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CBaseItemSlot.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"
#include "tests/classes/common/data/RecordTestSupport.h"

namespace
{
// A shop row as the screens make them: the six members bound by name.
class CTestItemRow : public CBaseItemSlot
{
public:
    static CTestItemRow* Make()
    {
        auto* pRow = new CTestItemRow();
        pRow->autorelease();
        for (const char* szName : {"cantidad", "tiempo_v2", "nombre_v2", "descripcion_v2", "packCantidad"})
        {
            auto* pLabel = new CShadowLabel();
            pLabel->autorelease();
            pRow->addChild(pLabel);
            EXPECT_TRUE(pRow->onAssignSGBMemberVariable(pRow, sg2d::SGString::create(szName), pLabel));
        }
        sg2d::SGNode* pIcons = sg2d::SGNode::create();
        pRow->addChild(pIcons);
        EXPECT_TRUE(pRow->onAssignSGBMemberVariable(pRow, sg2d::SGString::create("iconContainer"), pIcons));
        // A name the row has no member for must be refused even with a valid node, or the true
        // answers above would prove nothing.
        EXPECT_FALSE(pRow->onAssignSGBMemberVariable(pRow, sg2d::SGString::create("other"), pIcons));
        return pRow;
    }
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode) override
    {
        return BindItemMember(pName, pNode);
    }
};

class CBaseItemSlotGLTest : public widgets_test::WidgetsGLTest, protected RecordTest::CRecordEnvironment
{
protected:
    static std::string Text(CShadowLabel* pLabel) { return pLabel->GetMainLabel()->getString(); }
};

TEST_F(CBaseItemSlotGLTest, TheHaveTextFollowsThePlayersHoldingsWhileTheRowLives)
{
    CGamePlayerData& player = NewGame();
    CItemDef* pCoins = m_content.GetDef<CItemDef>(CGamePlayerData::kCoins);
    ASSERT_NE(nullptr, pCoins);
    CTestItemRow* pRow = CTestItemRow::Make();
    CBaseItemSlot::TSlotInitInfo info;
    info.item = pCoins;
    ASSERT_TRUE(pRow->Init(info));
    EXPECT_EQ("[" + pCoins->GetName() + "]", Text(pRow->GetNameLabel()));
    // AddCoins takes a change, not a total. Subtracting the present holdings lands on 1500
    // whatever a new game starts with.
    player.AddCoins(1500 - player.GetItemCount(pCoins));
    EXPECT_EQ(1500, pRow->GetHave());
    EXPECT_EQ("[##IDS_REQ_HAVE##]: " + GameUtils::FormatNumber(1500, 1), Text(pRow->GetHaveLabel()));
    // Released, it no longer listens.
    pRow->Release();
    // The player now holds 1510, so a row still showing 1500 has missed the change.
    player.AddCoins(10);
    EXPECT_EQ(1500, pRow->GetHave());
}
} // namespace
