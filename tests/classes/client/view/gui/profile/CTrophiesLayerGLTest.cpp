#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/CTrophySlot.h"
#include "classes/client/view/gui/profile/CTrophyTooltip.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cjson/cJSON.h>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"

namespace
{
using profile_test::ProfileGLTest;

const CAchievementDef* Trophy(int32_t nId)
{
    return CGameContentMgr::GetInstance()->GetDef<CAchievementDef>(nId);
}

int32_t GoalOf(int32_t nTrophy)
{
    return CGameContentMgr::GetInstance()->GetDef<CQuestDef>(Trophy(nTrophy)->GetQId())->GetRequisites().nQuantity;
}

class CTrophiesLayerGLTest : public ProfileGLTest
{
protected:
    // The player wins the trophy.
    static void Win(int32_t nTrophy)
    {
        CAchievementMgrData* pAchievements = CityLookup::City()->GetQuestMgrData()->GetAchievementMgr();
        // A follow-up is not activated by itself: it is counted as its own trophy.
        const_cast<std::map<int, std::map<int, bool>>&>(pAchievements->GetPending())[-1][nTrophy] = false;
        pAchievements->OnAchievementCompleted(nTrophy);
        ASSERT_TRUE(pAchievements->IsTrophyCompleted(nTrophy));
    }
    static void ShowTrophies(std::vector<int32_t> ids)
    {
        TTeamProfile profile = Player().GetProfile();
        profile.trophyIds = std::move(ids);
        Player().SetProfile(profile);
    }
    CTrophiesLayer* OpenRoom(int32_t nPickSlot)
    {
        CTrophiesLayer::TLInitInfo info;
        info.pickSlot = nPickSlot;
        CTrophiesLayer* pRoom = Screens::Open<CTrophiesLayer>(info);
        Settle();
        return pRoom;
    }
};

// Each trophy stands at its place: shelf 3 - ord mod 4, position ord / 4.
TEST_F(CTrophiesLayerGLTest, EachTrophyStandsAtItsPlace)
{
    struct Case
    {
        int32_t nOrd;
        bool bPlaced;
        int nShelf;
        int nPosition;
    };
    for (const Case& c : {Case{0, true, 3, 0}, Case{3, true, 0, 0}, Case{5, true, 2, 1}, Case{11, true, 0, 2},
                          Case{-1, false, 0, 0}, Case{12, false, 0, 0}})
    {
        SCOPED_TRACE(c.nOrd);
        const std::string strJson = R"({"ID":1599,"label":"t","name":"n","desc":"d","cat":-1,"type":0,"ord":)" +
                                    std::to_string(c.nOrd) + R"(,"qId":10100,"gph":"trophy_0.png"})";
        cJSON* pJson = cJSON_Parse(strJson.c_str());
        CAchievementDef trophy;
        ASSERT_TRUE(trophy.Load(pJson));
        cJSON_Delete(pJson);
        CLogCapture log;
        int nShelf = -7, nPosition = -7;
        EXPECT_EQ(CTrophiesLayer::FindPlace(trophy, nShelf, nPosition), c.bPlaced);
        if (c.bPlaced)
        {
            EXPECT_EQ(nShelf, c.nShelf);
            EXPECT_EQ(nPosition, c.nPosition);
            EXPECT_TRUE(log.Lines().empty());
        }
        else
        {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARN: CTrophiesLayer: trophy 1599 has no place on the "
                                                            "shelves (ord " +
                                                            std::to_string(c.nOrd) + "): left out"});
        }
    }
    // The shipped trophies on the profile's trophy page.
    CTrophiesLayer* pRoom = OpenRoom(-1);
    ASSERT_NE(pRoom, nullptr);
    EXPECT_EQ(pRoom->GetShelf(3)->GetTrophy(0), Trophy(1500));
    EXPECT_EQ(pRoom->GetShelf(2)->GetTrophy(1), Trophy(1501));
    EXPECT_EQ(pRoom->GetShelf(1)->GetTrophy(2), Trophy(1502));
}

// Each trophy's reflection is the trophy mirrored at the line it stands on, as tall as the trophy, and shows only on
// the face of the shelf under it.
TEST_F(CTrophiesLayerGLTest, EachReflectionIsItsTrophyMirroredOnTheShelfsFace)
{
    CTrophiesLayer* pRoom = OpenRoom(-1);
    ASSERT_NE(pRoom, nullptr);
    for (int nShelf = 0; nShelf < CTrophiesLayer::kShelves; ++nShelf)
    {
        CTrophySlot* pShelf = pRoom->GetShelf(nShelf);
        ASSERT_NE(pShelf, nullptr);
        NodeBounds::SBox face;
        for (unsigned int i = 0; i < pShelf->getChildrenCount(); ++i)
            if (auto* pBar = dynamic_cast<sg2d::extension::SGScale9Sprite*>(pShelf->getChildren()->objectAtIndex(i));
                pBar != nullptr && pBar->getContentSize().width > 200)
                face = NodeBounds::BoxOf(pBar);
        ASSERT_FALSE(face.IsEmpty()) << nShelf;
        for (int nPosition = 0; nPosition < 3; ++nPosition)
        {
            SCOPED_TRACE(std::to_string(nShelf) + "/" + std::to_string(nPosition));
            sg2d::SGArray* pTrophies = pShelf->GetHolder(nPosition)->getChildren();
            sg2d::SGArray* pMirrors = pShelf->GetReflection(nPosition)->getChildren();
            if (pTrophies == nullptr || pTrophies->count() == 0)
                continue;
            ASSERT_TRUE(pMirrors != nullptr && pMirrors->count() > 0);
            const NodeBounds::SBox trophy = NodeBounds::BoxOf(static_cast<sg2d::SGNode*>(pTrophies->lastObject()));
            const NodeBounds::SBox mirror = NodeBounds::BoxOf(static_cast<sg2d::SGNode*>(pMirrors->lastObject()));
            EXPECT_NEAR(mirror.fTop, trophy.fBottom, 0.5f) << mirror << " " << trophy;
            EXPECT_NEAR(mirror.fTop - mirror.fBottom, trophy.fTop - trophy.fBottom, 0.5f) << mirror << " " << trophy;
            EXPECT_NEAR(mirror.fLeft, trophy.fLeft, 0.5f) << mirror << " " << trophy;
            CScissorNode* pClip = nullptr;
            for (sg2d::SGNode* pAt = pShelf->GetReflection(nPosition); pAt != nullptr && pClip == nullptr;
                 pAt = pAt->getParent())
                pClip = dynamic_cast<CScissorNode*>(pAt);
            ASSERT_NE(pClip, nullptr) << "the reflection shows beyond the shelf";
            EXPECT_TRUE(NodeBounds::BoxOf(pClip).Inside(face)) << NodeBounds::BoxOf(pClip) << " " << face;
            EXPECT_GE(NodeBounds::BoxOf(pClip).fTop, trophy.fBottom - 1.5f) << "the shelf's face lies under the trophy";
        }
    }
}

// The trophy standing at a place of a shelf, drawn alone from the bottom-left corner of its frame.
struct SDrawnTrophy
{
    int nWidth = 0, nHeight = 0;
    std::vector<gui_test::Rgba> pixels; // bottom row first
    gui_test::Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y * nWidth + x)]; }
};

SDrawnTrophy DrawTrophy(CTrophySlot* pShelf, int nPosition)
{
    SDrawnTrophy drawn;
    sg2d::SGArray* pChildren = pShelf->GetHolder(nPosition)->getChildren();
    auto* pSprite = pChildren != nullptr ? dynamic_cast<sg2d::SGSprite*>(pChildren->lastObject()) : nullptr;
    if (pSprite == nullptr)
        return drawn;
    const sg2d::SGSize size = pSprite->getContentSize();
    drawn.nWidth = static_cast<int>(size.width);
    drawn.nHeight = static_cast<int>(size.height);
    const sg2d::SGPoint position = pSprite->getPosition();
    pSprite->setPosition(sg2d::SGPoint(size.width / 2, 0));
    const gui_test::CPicture picture(pSprite, drawn.nWidth, drawn.nHeight);
    pSprite->setPosition(position);
    for (int y = 0; y < drawn.nHeight; ++y)
        for (int x = 0; x < drawn.nWidth; ++x)
            drawn.pixels.push_back(picture.At(x, y));
    return drawn;
}

// A trophy not won is its black silhouette, a won one its colours: the corners of its picture stay clear, so
// neither is a square.
TEST_F(CTrophiesLayerGLTest, ATrophyIsASilhouetteUntilWonNeverASquare)
{
    Win(1501);
    CTrophiesLayer* pRoom = OpenRoom(-1);
    ASSERT_NE(pRoom, nullptr);
    struct Case
    {
        int nShelf;
        int nPosition;
        bool bWon;
    };
    for (const Case& c : {Case{3, 0, false}, Case{2, 1, true}})
    {
        SCOPED_TRACE(c.nShelf);
        CTrophySlot* pShelf = pRoom->GetShelf(c.nShelf);
        ASSERT_EQ(pShelf->IsAchieved(c.nPosition), c.bWon);
        const SDrawnTrophy drawn = DrawTrophy(pShelf, c.nPosition);
        ASSERT_GT(drawn.nWidth, 4);
        ASSERT_GT(drawn.nHeight, 4);
        const int nRight = drawn.nWidth - 1, nTop = drawn.nHeight - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{nRight, 0}, std::pair{0, nTop}, std::pair{nRight, nTop}})
            EXPECT_EQ(drawn.At(x, y)[3], 0) << x << "," << y;
        size_t uOpaque = 0, uColoured = 0;
        for (const gui_test::Rgba& pixel : drawn.pixels)
        {
            uOpaque += pixel[3] == 255 ? 1 : 0;
            uColoured += pixel[3] == 255 && pixel[0] + pixel[1] + pixel[2] > 90 ? 1 : 0;
        }
        EXPECT_GT(uOpaque, drawn.pixels.size() / 10);
        if (c.bWon)
        {
            EXPECT_GT(uColoured, uOpaque / 2);
        }
        else
        {
            EXPECT_EQ(uColoured, 0u);
        }
    }
}

// A follow-up shows only once won, and a won trophy is never covered by one not won.
TEST_F(CTrophiesLayerGLTest, AFollowUpShowsOnlyOnceWonAndNeverCoversAWin)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> won;
        int32_t nShown;
        bool bAchieved;
    };
    // 1520 follows 1500 at the same place and shows only once won, in front of a first trophy not won.
    // The wins add up from case to case.
    for (const Case& c : {Case{"neither", {}, 1500, false}, Case{"follow-up alone", {1520}, 1520, true},
                          Case{"both", {1500}, 1500, true}})
    {
        SCOPED_TRACE(c.name);
        for (int32_t nId : c.won)
            Win(nId);
        CTrophiesLayer* pRoom = OpenRoom(-1);
        ASSERT_NE(pRoom, nullptr);
        CTrophySlot* pShelf = pRoom->GetShelf(3);
        EXPECT_EQ(pShelf->GetTrophy(0), Trophy(c.nShown));
        EXPECT_EQ(pShelf->IsAchieved(0), c.bAchieved);
        // Not won after won: nothing changes.
        pShelf->SetTrophy(0, Trophy(1502));
        EXPECT_EQ(pShelf->GetTrophy(0), c.bAchieved ? Trophy(c.nShown) : Trophy(1502));
        City()->PopLayer(pRoom);
        Settle();
    }
}

// Browsing: no back header, no glow, a tooltip with the progress; picking: the header and the glow of the shown
// trophies, and a won trophy not yet shown stored at the place for no item, closing the room.
TEST_F(CTrophiesLayerGLTest, PickingAWonTrophyStoresItAndClosesTheRoom)
{
    Win(1500);
    Win(1501);
    ShowTrophies({1501, -1, -1});
    CTrophiesLayer* pBrowse = OpenRoom(-1);
    ASSERT_NE(pBrowse, nullptr);
    EXPECT_FALSE(pBrowse->GetBackHeader()->isVisible());
    EXPECT_EQ(pBrowse->GetTitle(), L("##IDS_WTT_TROPHY##"));
    EXPECT_FALSE(pBrowse->GetShelf(2)->GetGlow(1)->isVisible());
    City()->PopLayer(pBrowse);
    Settle();

    const int32_t nItems = Player().GetItemCountById(kChangeItem);
    CTrophiesLayer* pRoom = OpenRoom(1);
    ASSERT_NE(pRoom, nullptr);
    EXPECT_TRUE(pRoom->GetBackHeader()->isVisible());
    EXPECT_EQ(pRoom->GetTitle(), L("##IDS_TROPHY_PICK##"));
    EXPECT_TRUE(pRoom->GetShelf(2)->GetGlow(1)->isVisible());
    EXPECT_FALSE(pRoom->GetShelf(3)->GetGlow(0)->isVisible());
    // Not won, and already shown: only a tooltip.
    struct Case
    {
        int nShelf;
        int nPosition;
        const char* szText;
    };
    for (const Case& c : {Case{1, 2, "##IDS_TROPHY_NOT##"}, Case{2, 1, "##IDS_TROPHY_SELECTED##"}})
    {
        pRoom->GetShelf(c.nShelf)->OnTrophyPressed(c.nPosition);
        ASSERT_NE(pRoom->GetTooltip(), nullptr) << c.szText;
        EXPECT_EQ(pRoom->GetTooltip()->GetText(), L(c.szText));
        EXPECT_FALSE(pRoom->GetTooltip()->GetBarText()->isVisible());
    }
    Frames(2);
    EXPECT_EQ(Player().GetProfile().trophyIds, (std::vector<int32_t>{1501, -1, -1}));
    // Another popup over the room when the pick completes: the room itself closes, not what is on top.
    pRoom->GetShelf(3)->OnTrophyPressed(0);
    CBasicPopup::TBPInitInfo popup;
    popup.title = "over";
    (void)CBasicPopup::Show(popup);
    Frames(2);
    Settle();
    EXPECT_EQ(Player().GetProfile().trophyIds, (std::vector<int32_t>{1501, 1500, -1}));
    EXPECT_EQ(Player().GetItemCountById(kChangeItem), nItems);
    ASSERT_NE(TopAs<CBasicPopup>(), nullptr);
    EXPECT_TRUE(City()->IsInStack(pRoom));
    City()->PopLayer(Top());
    Settle();
    Frames(30);
    EXPECT_FALSE(City()->IsInStack(pRoom));
    EXPECT_EQ(Blocks(), 0);
}

// Opened alone to pick, the room fills the screen under the scene's header: no band is left undrawn between the
// header and the room's back header, nor at the bottom; in the profile the room stays under the tab bar.
TEST_F(CTrophiesLayerGLTest, APickingRoomLeavesNothingUndrawnUnderTheHeader)
{
    CTrophiesLayer* pRoom = OpenRoom(0);
    ASSERT_NE(pRoom, nullptr);
    const gui_test::CPicture picture(City(), 320, 480);
    for (int y : {6, 200, 400, 430})
        for (int x : {4, 160, 316})
        {
            const gui_test::Rgba pixel = picture.At(x, y);
            EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60) << x << ", " << y;
        }
    const NodeBounds::SBox back = NodeBounds::BoxOf(pRoom->GetBackHeader());
    EXPECT_NEAR(back.fTop, 436.0f, 1.0f) << back;
    City()->PopLayer(pRoom);
    Settle();
    CProfileTabs* pTabs = OpenProfile();
    ASSERT_NE(pTabs, nullptr);
    pTabs->GetTabs()->SelectTab(2);
    Settle();
    auto* pBrowse = dynamic_cast<CTrophiesLayer*>(pTabs->GetTabs()->GetPages()[2]);
    ASSERT_NE(pBrowse, nullptr);
    EXPECT_NEAR(NodeBounds::BoxOf(pBrowse).fTop, NodeBounds::BoxOf(pTabs->GetTabs()).fTop, 0.5f);
    EXPECT_EQ(Blocks(), 0);
}

// A record without a trophy list still takes a pick: its copy is padded to three places.
TEST_F(CTrophiesLayerGLTest, APickOnARecordWithoutTrophiesPadsItsCopy)
{
    Win(1502);
    ShowTrophies({});
    CTrophiesLayer* pRoom = OpenRoom(2);
    ASSERT_NE(pRoom, nullptr);
    pRoom->GetShelf(1)->OnTrophyPressed(2);
    Frames(2);
    Settle();
    EXPECT_EQ(Player().GetProfile().trophyIds, (std::vector<int32_t>{-1, -1, 1502}));
    EXPECT_FALSE(City()->IsInStack(pRoom));
}

// The tooltip toggles on the same trophy and moves to another; a quest no longer active counts full.
TEST_F(CTrophiesLayerGLTest, TheTooltipTogglesMovesAndCounts)
{
    CTrophiesLayer* pRoom = OpenRoom(-1);
    ASSERT_NE(pRoom, nullptr);
    // A new player has won the trophy of ord 5: its quest is over, so its count is full.
    ASSERT_TRUE(pRoom->GetShelf(2)->IsAchieved(1));
    CTrophySlot* pShelf = pRoom->GetShelf(2);
    pShelf->OnTrophyPressed(1);
    CTrophyTooltip* pTooltip = pRoom->GetTooltip();
    ASSERT_NE(pTooltip, nullptr);
    EXPECT_EQ(pTooltip->GetTitle(), L(Trophy(1501)->GetName()));
    EXPECT_EQ(pTooltip->GetText(), IGameLocalization::Get().LocalizeParam(Trophy(1501)->GetDesc(),
                                                                          GameUtils::FormatNumber(GoalOf(1501), 0)));
    EXPECT_TRUE(pTooltip->GetBarText()->isVisible());
    const std::string strGoal = GameUtils::FormatNumber(GoalOf(1501), 0);
    EXPECT_EQ(std::string(pTooltip->GetBarText()->getString()), strGoal + "/" + strGoal);
    EXPECT_FLOAT_EQ(pTooltip->GetBar()->getContentSize().width, pTooltip->GetFullBarWidth());
    pShelf->OnTrophyPressed(1);
    EXPECT_EQ(pRoom->GetTooltip(), nullptr);
    pShelf->OnTrophyPressed(1);
    pRoom->GetShelf(3)->OnTrophyPressed(0);
    ASSERT_NE(pRoom->GetTooltip(), nullptr);
    EXPECT_EQ(pRoom->GetTooltip()->GetTitle(), L(Trophy(1500)->GetName()));
    // An empty place ignores the tap.
    pRoom->GetShelf(0)->OnTrophyPressed(0);
    EXPECT_EQ(pRoom->GetTooltip()->GetTitle(), L(Trophy(1500)->GetName()));
}

// The bar: progress 0 hides the fill and still counts; a goal of 0 keeps the bar whole with no fill.
TEST_F(CTrophiesLayerGLTest, TheTooltipBarNeverDividesByZero)
{
    struct Case
    {
        const char* name;
        int32_t nProgress;
        int32_t nGoal;
        const char* szText;
        float fRatio;
        bool bFill;
    };
    for (const Case& c : {Case{"none yet", 0, 10, "0/10", 0.0f, false}, Case{"half", 5, 10, "5/10", 0.5f, true},
                          Case{"no goal", 0, 0, "0/0", 1.0f, false}, Case{"over", 12, 10, "12/10", 1.0f, true}})
    {
        SCOPED_TRACE(c.name);
        CTrophyTooltip::TTInitInfo info;
        info.title = c.name;
        info.progress = c.nProgress;
        info.goal = c.nGoal;
        info.showBar = true;
        auto* pTooltip = ScreenKit::Make<CTrophyTooltip>(info);
        ASSERT_NE(pTooltip, nullptr);
        EXPECT_EQ(std::string(pTooltip->GetBarText()->getString()), c.szText);
        EXPECT_FLOAT_EQ(pTooltip->GetBar()->getContentSize().width, c.fRatio * pTooltip->GetFullBarWidth());
        EXPECT_EQ(pTooltip->GetBar()->isVisible(), c.bFill);
        EXPECT_FALSE(pTooltip->sgTouchBegan(nullptr, nullptr));
        pTooltip->Release();
        CBaseSGBLayer::ReturnUnheld(pTooltip);
    }
}

// The faded crest follows every change of the player's record while the room is open.
TEST_F(CTrophiesLayerGLTest, TheFadedCrestFollowsThePlayer)
{
    CTrophiesLayer* pRoom = OpenRoom(-1);
    ASSERT_NE(pRoom, nullptr);
    ASSERT_EQ(pRoom->GetCrestHolder()->getChildrenCount(), 1u);
    sg2d::SGNode* pBefore = pRoom->GetCrestHolder()->getChildren()->objectAtIndex(0) != nullptr
                                ? static_cast<sg2d::SGNode*>(pRoom->GetCrestHolder()->getChildren()->objectAtIndex(0))
                                : nullptr;
    TTeamProfile profile = Player().GetProfile();
    profile.shieldLayers = Crest({951, 955});
    Player().SetProfile(profile);
    Player().AddCoins(1);
    Frames(2);
    ASSERT_EQ(pRoom->GetCrestHolder()->getChildrenCount(), 1u);
    EXPECT_NE(pRoom->GetCrestHolder()->getChildren()->objectAtIndex(0), pBefore);
}

// A read-only frame takes no touch; an editable one opens the room to pick its own place.
TEST_F(CTrophiesLayerGLTest, OnlyAnEditableFrameOpensTheRoom)
{
    for (bool bReadOnly : {true, false})
    {
        SCOPED_TRACE(bReadOnly);
        CProfileTrophy::TPTInitInfo info;
        info.slotIndex = 2;
        info.readOnly = bReadOnly;
        auto* pFrame = ScreenKit::Make<CProfileTrophy>(info);
        ASSERT_NE(pFrame, nullptr);
        City()->GetScreensLayer()->addChild(pFrame);
        EXPECT_EQ(pFrame->isTouchEnabled(), !bReadOnly);
        EXPECT_TRUE(pFrame->GetEmptyFrame()->isVisible());
        EXPECT_EQ(pFrame->GetTrophyHolder()->getChildrenCount(), 0u);
        if (!bReadOnly)
        {
            Tap(pFrame);
            Settle();
            auto* pRoom = TopAs<CTrophiesLayer>();
            ASSERT_NE(pRoom, nullptr);
            EXPECT_EQ(pRoom->GetPickSlot(), 2);
            pRoom->GetBackHeader()->OnBackPressed(nullptr, 0);
            Settle();
            EXPECT_EQ(TopAs<CTrophiesLayer>(), nullptr);
        }
        pFrame->Release();
        pFrame->removeFromParentAndCleanup(true);
    }
}
} // namespace
