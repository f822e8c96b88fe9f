#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/ScreenVisitsTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
// The screens whose visits were reported to the quests.
using SVisits = city_test::SScreenVisits;

class CBulletinPopupGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        Bulletin().ClearNotes();
    }
    static CBulletinMgr& Bulletin() { return *CGameWorld::GetBulletinMgr(); }
    CBulletinPopup* OpenBulletin()
    {
        CBulletinPopup* pPopup = CBulletinPopup::Show();
        Settle();
        EXPECT_EQ(Top(), pPopup);
        return pPopup;
    }
    // The rows from the top down: text, read or not, and type.
    static std::vector<std::string> Rows(CBulletinPopup* pPopup)
    {
        std::vector<std::string> rows;
        CScrollList* pList = pPopup->GetList()->GetList();
        for (int i = pList->GetSlotCount() - 1; i >= 0; --i)
            if (auto* pRow = dynamic_cast<CBulletinSlot*>(pList->GetSlot(i)))
                rows.push_back(Text(pRow->GetTextLabel()) + (pRow->IsRead() ? " read " : " new ") +
                               std::to_string(pRow->GetType()));
        return rows;
    }
};

// Three unread notes show lit, in the bulletin's order; the visit counts for the quests as screen 4. The close
// button marks every note read, a note that came while open too, and a second opening shows them all read.
TEST_F(CBulletinPopupGLTest, CloseMarksEveryNoteReadNewcomersIncluded)
{
    (void)Bulletin().AddNote(0, "first", 1);
    (void)Bulletin().AddNote(17, "a hint", 0);
    const std::string strTitle = "the title";
    (void)Bulletin().AddNote(3, "hurt", 1, &strTitle);
    SVisits visits;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&visits, &SVisits::On});
    CBulletinPopup* pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetTitle()), L("##IDS_GEN_BOLETIN##"));
    EXPECT_EQ(visits.screens, std::vector<int>{CQuestMgr::kScreenBulletin});
    EXPECT_EQ(Rows(pPopup), (std::vector<std::string>{"first new 0", "a hint new 17", "the title new 3"}));
    (void)Bulletin().AddNote(19, "mail", 1);
    EXPECT_EQ(Rows(pPopup).size(), 4u);
    // The row slides in; touches wait for it.
    EXPECT_EQ(Blocks(), 1);
    EXPECT_TRUE(StepUntil([this] { return Blocks() == 0; }, 60));
    Tap(pPopup->GetCloseButton());
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_TRUE(Bulletin().GetNewNotes().empty());
    for (const auto& pNote : Bulletin().GetNotes())
        EXPECT_TRUE(pNote->seen) << pNote->title;
    pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Rows(pPopup),
              (std::vector<std::string>{"first read 0", "a hint read 17", "the title read 3", "mail read 19"}));
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(Blocks(), 0);
}

// Clean empties the bulletin and closes; the next opening lists nothing, and clean still closes an empty one.
TEST_F(CBulletinPopupGLTest, CleanEmptiesTheBulletinAndCloses)
{
    (void)Bulletin().AddNote(0, "first", 1);
    (void)Bulletin().AddNote(4, "fit", 1);
    CBulletinPopup* pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    Tap(pPopup->GetCleanButton());
    EXPECT_EQ(pPopup->GetList()->GetList()->GetSlotCount(), 0);
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_TRUE(Bulletin().GetNotes().empty());
    EXPECT_TRUE(Bulletin().GetNewNotes().empty());
    pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(Rows(pPopup).empty());
    pPopup->OnClean();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
}
} // namespace

namespace
{
// An empty bulletin says so instead of showing a bare panel; the first note that comes while it is open takes the
// text's place, and a bulletin with notes never shows it.
TEST_F(CBulletinPopupGLTest, AnEmptyBulletinSaysSoUntilANoteComes)
{
    CBulletinPopup* pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_NE(pPopup->GetEmptyLabel(), nullptr);
    EXPECT_TRUE(pPopup->GetEmptyLabel()->isVisible());
    EXPECT_EQ(Text(pPopup->GetEmptyLabel()), L("##IDS_BULLETIN_EMPTY##"));
    EXPECT_NE(Text(pPopup->GetEmptyLabel()), "##IDS_BULLETIN_EMPTY##");
    (void)Bulletin().AddNote(0, "first", 1);
    EXPECT_FALSE(pPopup->GetEmptyLabel()->isVisible());
    pPopup->OnClose();
    Settle();
    pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(pPopup->GetEmptyLabel()->isVisible());
    EXPECT_EQ(Rows(pPopup).size(), 1u);
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(Blocks(), 0);
}
} // namespace

namespace
{
// The empty bulletin's text reads whole: centred over the list's place, inside the screen, each line within the
// label's box.
TEST_F(CBulletinPopupGLTest, TheEmptyTextStandsWholeOverTheList)
{
    CBulletinPopup* pPopup = OpenBulletin();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_NE(pPopup->GetEmptyLabel(), nullptr);
    const NodeBounds::SBox text = NodeBounds::TextBox(pPopup->GetEmptyLabel());
    const NodeBounds::SBox list = NodeBounds::BoxOf(pPopup->GetList());
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_TRUE(text.Inside(NodeBounds::ScreenBox())) << text;
    EXPECT_TRUE(text.Inside(list)) << text << " over the list " << list;
    EXPECT_NEAR((text.fLeft + text.fRight) / 2, (list.fLeft + list.fRight) / 2, 1.0f) << text;
    NodeBounds::ForEachShownText(pPopup->GetEmptyLabel(),
                                 [](sg2d::SGNode* pLabel)
                                 {
                                     auto* pTTF = dynamic_cast<sg2d::SGLabelTTF*>(pLabel);
                                     EXPECT_TRUE(pTTF == nullptr || NodeBounds::ShowsWholeText(pTTF));
                                 });
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(Blocks(), 0);
}
} // namespace
