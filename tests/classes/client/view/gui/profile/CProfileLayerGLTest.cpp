#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/data/CAchievementDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"

namespace
{
using profile_test::ProfileGLTest;

class CProfileLayerGLTest : public ProfileGLTest
{
protected:
    CProfileLayer* OpenAppearance()
    {
        m_pTabs = OpenProfile();
        return Appearance(m_pTabs);
    }
    static bool ApplyEnabled(CProfileLayer* pPage) { return pPage->GetApplyButton()->GetControlButton()->isEnabled(); }
    CProfileTabs* m_pTabs = nullptr;
};

std::string Rgb(sg2d::SGSprite* pSprite)
{
    const sg2d::sgColor3B color = pSprite->getColor();
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

struct SUncovered
{
    void On(CSceneLayer* pLayer)
    {
        ++n;
        pLast = pLayer;
    }
    int n = 0;
    CSceneLayer* pLast = nullptr;
};

// The header's profile button opens the profile on its appearance page, with the saved crest and kit shown,
// nothing to apply and home leading straight back to the city.
TEST_F(CProfileLayerGLTest, TheProfileButtonOpensTheAppearancePageAsSaved)
{
    CLogCapture log;
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(m_pTabs, nullptr);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(LinesWith(log, "screen: "), std::vector<std::string>{"INFO: screen: push CProfileTabs"});
    EXPECT_TRUE(pPage->isVisible());
    EXPECT_EQ(m_pTabs->GetHeader()->GetSelectedTab(), 0);
    const TTeamProfile& saved = Player().GetProfile();
    EXPECT_EQ(pPage->GetEditedShield(), saved.shieldLayers);
    EXPECT_EQ(pPage->GetEditedShirt(), saved.shirt);
    EXPECT_EQ(pPage->GetShieldHolder()->getChildrenCount(), 1u);
    EXPECT_FALSE(pPage->IsDirty());
    EXPECT_FALSE(ApplyEnabled(pPage));
    EXPECT_TRUE(Header()->IsHomePopsToCity());
    EXPECT_EQ(Text(pPage->GetQuantityLabel()),
              L("##IDS_REQ_HAVE##") + ": " + std::to_string(Player().GetItemCountById(kChangeItem)));
    Header()->OnHomePressed(nullptr, 0);
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// An edit enables apply and turns home into the question; discarding leaves, going back keeps the edit.
TEST_F(CProfileLayerGLTest, AnEditTurnsHomeIntoTheQuestion)
{
    struct Case
    {
        const char* name;
        bool bDiscard;
    };
    for (const Case& c : {Case{"back keeps the edit", false}, Case{"discard leaves", true}})
    {
        SCOPED_TRACE(c.name);
        CProfileLayer* pPage = OpenAppearance();
        ASSERT_NE(pPage, nullptr);
        pPage->OnShieldEdited(Crest({951, 954, 956}));
        EXPECT_TRUE(pPage->IsDirty());
        EXPECT_TRUE(ApplyEnabled(pPage));
        EXPECT_FALSE(Header()->IsHomePopsToCity());
        Header()->OnHomePressed(nullptr, 0);
        Settle();
        auto* pQuestion = TopAs<CConfirmationPopup>();
        ASSERT_NE(pQuestion, nullptr);
        EXPECT_EQ(Text(pQuestion->GetTitle()), L("##IDS_WARNING_CHANGES_HEADER##"));
        if (c.bDiscard)
            pQuestion->OnCancel();
        else
            pQuestion->OnAccept();
        Settle();
        if (c.bDiscard)
        {
            EXPECT_EQ(City()->GetStackSize(), 1u);
            EXPECT_TRUE(Header()->IsHomePopsToCity());
            EXPECT_NE(Player().GetProfile().shieldLayers, Crest({951, 954, 956}));
        }
        else
        {
            EXPECT_EQ(TopAs<CProfileTabs>(), m_pTabs);
            EXPECT_TRUE(pPage->IsDirty());
            EXPECT_EQ(pPage->GetEditedShield(), Crest({951, 954, 956}));
            Header()->GoHome();
            Settle();
        }
        EXPECT_EQ(Blocks(), 0);
    }
}

// Apply with no profile-change item opens the shop list; with one it stores the edits for one item.
TEST_F(CProfileLayerGLTest, ApplySpendsOneItemOrOpensTheShopList)
{
    struct Case
    {
        const char* name;
        int32_t nItems;
    };
    for (const Case& c : {Case{"none", 0}, Case{"one", 1}, Case{"three", 3}})
    {
        SCOPED_TRACE(c.name);
        SetItems(kChangeItem, c.nItems);
        CProfileLayer* pPage = OpenAppearance();
        ASSERT_NE(pPage, nullptr);
        const TTeamProfile before = Player().GetProfile();
        pPage->OnShieldEdited(Crest({950, 955, 957}));
        pPage->OnShirtEdited(Kit(960));
        CLogCapture log;
        pPage->OnApply();
        Frames(2);
        Settle();
        if (c.nItems == 0)
        {
            EXPECT_NE(TopAs<CListPopUp>(), nullptr);
            EXPECT_EQ(Player().GetProfile(), before);
            EXPECT_TRUE(pPage->IsDirty());
            EXPECT_TRUE(LinesWith(log, "profile: ").empty());
            TopAs<CListPopUp>()->OnClose();
            Settle();
        }
        else
        {
            EXPECT_EQ(Player().GetItemCountById(kChangeItem), c.nItems - 1);
            EXPECT_EQ(Player().GetProfile().shieldLayers, Crest({950, 955, 957}));
            EXPECT_EQ(Player().GetProfile().shirt.itemId, 960);
            EXPECT_EQ(Player().GetProfile().teamName, before.teamName);
            EXPECT_EQ(Player().GetProfile().trophyIds, before.trophyIds);
            EXPECT_FALSE(pPage->IsDirty());
            EXPECT_FALSE(ApplyEnabled(pPage));
            EXPECT_TRUE(Header()->IsHomePopsToCity());
            EXPECT_EQ(LinesWith(log, "profile: "),
                      std::vector<std::string>{"INFO: profile: applied " + std::to_string(c.nItems - 1)});
            EXPECT_EQ(Text(pPage->GetQuantityLabel()), L("##IDS_REQ_HAVE##") + ": " + std::to_string(c.nItems - 1));
        }
        Header()->GoHome();
        Settle();
    }
}

// An apply whose command ends failed (dropped by the command manager) is not taken as stored: the edits stay
// pending, apply stays enabled and home still asks; the player can apply again.
TEST_F(CProfileLayerGLTest, AFailedApplyKeepsTheEditsPending)
{
    SetItems(kChangeItem, 2);
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(pPage, nullptr);
    pPage->OnShieldEdited(Crest({951}));
    CLogCapture log;
    pPage->OnApply();
    DropCommands();
    Frames(2);
    EXPECT_TRUE(pPage->IsDirty());
    EXPECT_TRUE(ApplyEnabled(pPage));
    EXPECT_FALSE(Header()->IsHomePopsToCity());
    EXPECT_TRUE(LinesWith(log, "profile: ").empty());
    pPage->OnApply();
    Frames(2);
    EXPECT_FALSE(pPage->IsDirty());
    EXPECT_EQ(Player().GetProfile().shieldLayers, Crest({951}));
    EXPECT_EQ(LinesWith(log, "profile: "), std::vector<std::string>{"INFO: profile: applied 0"});
}

// The kit shows one pattern sprite for a patterned kit, laid over the whole shirt, none for a plain one, over any
// run of kits.
TEST_F(CProfileLayerGLTest, OnePatternSpriteOverAnyRunOfKits)
{
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(pPage, nullptr);
    struct Step
    {
        int32_t nKit;
        bool bPattern;
    };
    for (const Step& step : {Step{960, true}, Step{961, false}, Step{960, true}, Step{962, true}, Step{99999, false},
                             Step{TProfileItem::kNoItem, false}, Step{962, true}})
    {
        SCOPED_TRACE(step.nKit);
        pPage->OnShirtEdited(Kit(step.nKit));
        EXPECT_EQ(pPage->GetPatternHolder()->getChildrenCount(), step.bPattern ? 1u : 0u);
        EXPECT_EQ(pPage->GetPatternSprite() != nullptr, step.bPattern);
        EXPECT_EQ(Rgb(pPage->GetShirtBase()), "20,60,200");
        if (step.bPattern)
        {
            EXPECT_EQ(Rgb(pPage->GetPatternSprite()), "250,200,0");
            EXPECT_TRUE(profile_test::OverTheShirt(pPage->GetPatternSprite(), pPage->GetShirtBase()));
        }
    }
}

// A black kit, which a random kit may be, still reads as a shirt on the dark panel: light seams outline it.
TEST_F(CProfileLayerGLTest, ABlackKitIsOutlinedLight)
{
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(pPage, nullptr);
    pPage->OnShirtEdited(Kit(961, {0, 0, 0}, {0, 0, 0}));
    ASSERT_EQ(Rgb(pPage->GetShirtBase()), "0,0,0");
    sg2d::SGNode* pHolder = pPage->GetShirtBase()->getParent();
    ASSERT_NE(pHolder, nullptr);
    const sg2d::SGPoint place = pHolder->getPosition();
    pHolder->setPosition(sg2d::SGPoint(0, 0));
    const int nWidth = static_cast<int>(pHolder->getContentSize().width);
    const int nHeight = static_cast<int>(pHolder->getContentSize().height);
    const gui_test::CPicture picture(pHolder, nWidth, nHeight);
    pHolder->setPosition(place);
    int nLight = 0, nDark = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            const gui_test::Rgba c = picture.At(x, y);
            if (c[3] < 200)
                continue;
            const int nBrightest = std::max({c[0], c[1], c[2]});
            nLight += nBrightest >= 110 ? 1 : 0;
            nDark += nBrightest < 40 ? 1 : 0;
        }
    EXPECT_GT(nDark, 200) << "the shirt is drawn black";
    EXPECT_GT(nLight, nDark / 10) << "a light outline runs round it";
}

// A change made elsewhere updates the name, the count and the trophies, not the pending edits.
TEST_F(CProfileLayerGLTest, AChangeMadeElsewhereKeepsThePendingEdits)
{
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(pPage, nullptr);
    pPage->OnShieldEdited(Crest({951, 954}));
    pPage->OnShirtEdited(Kit(961));
    TTeamProfile changed = Player().GetProfile();
    changed.teamName = "Rovers";
    changed.trophyIds = {1501, -1, 1500};
    CGameCmdChangePlayerProfile::TInitInfo change;
    change.profile = changed;
    change.profileItemId = kChangeItem;
    const int32_t nItems = Player().GetItemCountById(kChangeItem);
    ASSERT_NE(ScreenCommands::Issue<CGameCmdChangePlayerProfile>(change), nullptr);
    Frames(2);
    EXPECT_EQ(Text(pPage->GetNameLabel()), "Rovers");
    EXPECT_EQ(Text(pPage->GetQuantityLabel()), L("##IDS_REQ_HAVE##") + ": " + std::to_string(nItems - 1));
    ASSERT_NE(pPage->GetTrophy(0)->GetTrophy(), nullptr);
    EXPECT_EQ(pPage->GetTrophy(0)->GetTrophy()->GetID(), 1501);
    EXPECT_EQ(pPage->GetTrophy(1)->GetTrophy(), nullptr);
    EXPECT_TRUE(pPage->GetTrophy(1)->GetEmptyFrame()->isVisible());
    EXPECT_EQ(pPage->GetTrophy(2)->GetTrophy()->GetID(), 1500);
    EXPECT_EQ(pPage->GetEditedShield(), Crest({951, 954}));
    EXPECT_EQ(pPage->GetEditedShirt(), Kit(961));
    EXPECT_TRUE(pPage->IsDirty());
}

// A short record: a crest of two layers is padded to four, a missing trophy list shows three empty frames.
TEST_F(CProfileLayerGLTest, AShortRecordIsPaddedNotReadPastItsEnd)
{
    TTeamProfile shortProfile = Player().GetProfile();
    shortProfile.shieldLayers = {Crest({950})[0], Crest({954})[0]};
    shortProfile.trophyIds.clear();
    Player().SetProfile(shortProfile);
    CProfileLayer* pPage = OpenAppearance();
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->GetEditedShield().size(), 4u);
    EXPECT_EQ(pPage->GetEditedShield()[1].itemId, 954);
    EXPECT_EQ(pPage->GetEditedShield()[3].itemId, TProfileItem::kNoItem);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pPage->GetTrophy(i)->GetTrophy(), nullptr) << i;
        EXPECT_TRUE(pPage->GetTrophy(i)->GetEmptyFrame()->isVisible()) << i;
        EXPECT_EQ(pPage->GetTrophy(i)->GetSlotIndex(), i);
    }
}

// Coming back to the profile from a popup over it fires the event once with the screen; a push fires nothing.
TEST_F(CProfileLayerGLTest, TheProfileTellsWhenItIsUncovered)
{
    CProfileTabs* pTabs = OpenProfile();
    ASSERT_NE(pTabs, nullptr);
    SUncovered uncovered;
    TEventListener<CSceneLayer*> listener;
    listener.Connect(CProfileTabs::OnUncovered, &uncovered, &SUncovered::On);
    CBasicPopup::TBPInitInfo popup;
    popup.title = "t";
    (void)CBasicPopup::Show(popup);
    Settle();
    EXPECT_EQ(uncovered.n, 0);
    ASSERT_NE(TopAs<CBasicPopup>(), nullptr);
    City()->PopLayer(Top());
    Settle();
    EXPECT_EQ(uncovered.n, 1);
    EXPECT_EQ(uncovered.pLast, pTabs);
    // Opened again it starts on the appearance page.
    Header()->GoHome();
    Settle();
    pTabs = OpenProfile();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->GetHeader()->GetSelectedTab(), 0);
    EXPECT_EQ(uncovered.n, 1);
}
} // namespace

namespace
{
// The middle of a node as drawn, in screen points.
float DrawnCentreX(sg2d::SGNode* pNode)
{
    const sg2d::SGRect box = pNode->boundingBox();
    return pNode->getParent()->convertToWorldSpace(sg2d::SGPoint(box.origin.x + box.size.width / 2, 0)).x;
}

// Each tab's caption is drawn about the middle of its tab, so that none is cut at the tab's edge.
TEST_F(CProfileLayerGLTest, TheTabCaptionsAreCentredOnTheirTabs)
{
    ASSERT_NE(OpenAppearance(), nullptr);
    CHeaderCompThreeTabs* pHeader = m_pTabs->GetHeader();
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(pHeader->GetTabLabel(i), nullptr);
        ASSERT_NE(pHeader->GetTabButton(i), nullptr);
        EXPECT_NEAR(DrawnCentreX(pHeader->GetTabLabel(i)), DrawnCentreX(pHeader->GetTabButton(i)), 0.5f);
    }
    Header()->GoHome();
    Settle();
}
} // namespace
