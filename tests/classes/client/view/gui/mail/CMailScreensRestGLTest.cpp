#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/CMailTextSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/mail/CMailGiftSlot.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/client/view/gui/mail/CMailInboxSlot.h"
#include "classes/client/view/gui/mail/CMailMainLayer.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cjson/cJSON.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/classes/client/view/gui/headers/TabBarChecks.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

namespace
{
using ScreenChecks::Enabled;
using ScreenChecks::Shown;
using sg2d::extension::SGControlButton;

// The mail screens on the REST back end against the loopback peer, the player's inbox seeded there.
class CMailScreensRestGLTest : public account_test::RestScreensGLTest
{
protected:
    static CMailMgrData& Mailbox() { return *Main().GetMailMgrData(); }

    // Player mail shows only to a player whose age is verified.
    void VerifyAge()
    {
        m_pTerms = std::make_unique<CTerms_linux>(nullptr);
        CTerms::SetInstance(m_pTerms.get());
        m_controller.OnAgeCriteria(true);
    }
    // A mail of the player's inbox, dated minutes ago (the later the index, the older), with extra fields.
    void Seed(const std::string& strID, int nMinutesAgo, const std::string& strFields = "")
    {
        const int64_t nDate = (int64_t{Clock()} - 60 * nMinutesAgo) * 1000;
        std::string strMail = "{\"id\":\"" + strID + "\",\"user_id\":\"" + User().id +
                              "\",\"from\":\"Club\",\"subject\":\"" + strID + "\",\"text\":\"Text of " + strID +
                              "\",\"read\":false,\"type\":0,\"date\":" + std::to_string(nDate);
        if (!strFields.empty())
            strMail += "," + strFields;
        ASSERT_TRUE(Loopback().Seed("plain", "mailInbox", strMail + "}", User().id));
    }
    void SeedMany(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Seed("m" + std::to_string(i), i + 1);
    }
    // The mail screen as the footer's mail button opens it (the footer's own test taps the button), its first count and
    // page read.
    CMailInboxLayer* OpenInbox()
    {
        auto* pMain = CityScreens::Push<CMailMainLayer>(CBaseSGBLayer::TSGBInitInfo());
        if (pMain == nullptr || pMain->GetInbox() == nullptr)
            return nullptr;
        CMailInboxLayer* pInbox = pMain->GetInbox();
        // The count starts once the screen is on the stage.
        (void)StepUntil([pInbox] { return pInbox->IsWaiting(); }, 60);
        (void)StepUntil([pInbox] { return !pInbox->IsWaiting(); });
        Settle();
        return pInbox;
    }
    // The reader opened by a tap on the row at the list position.
    CMailOpenLayer* OpenRow(CMailInboxLayer* pInbox, int nPosition)
    {
        CMailInboxSlot* pRow = pInbox->GetSlot(nPosition);
        if (pRow == nullptr)
            return nullptr;
        pRow->OnTapped();
        Settle();
        return TopAs<CMailOpenLayer>();
    }
    int Blocks() const { return City()->GetInputBlockCount(); }
    // A player of the player's world on the peer.
    static void SeedRival(const std::string& strNick)
    {
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile",
                                    "{\"universe\":\"" + Main().GetGameWorld() + "\",\"nick\":\"" + strNick +
                                        "\",\"userID\":\"u-rival\",\"id\":\"d-rival\"}"));
    }
    // The player mails the peer holds for the user with the subject.
    static int StoredMails(const std::string& strUser, const std::string& strSubject)
    {
        std::string strStored;
        EXPECT_TRUE(Loopback().Control("GET", "entities/plain/mailInbox", "", &strStored));
        cJSON* pRoot = cJSON_Parse(strStored.c_str());
        int nFound = 0;
        cJSON* pList = cJSON_IsArray(pRoot) ? pRoot : cJSON_GetObjectItemCaseSensitive(pRoot, "entities");
        const cJSON* pEntity = nullptr;
        cJSON_ArrayForEach(pEntity, pList)
        {
            const cJSON* pUser = cJSON_GetObjectItemCaseSensitive(pEntity, "user_id");
            const cJSON* pType = cJSON_GetObjectItemCaseSensitive(pEntity, "type");
            const cJSON* pSubject = cJSON_GetObjectItemCaseSensitive(pEntity, "subject");
            if (cJSON_IsString(pUser) && pUser->valuestring == strUser && cJSON_IsNumber(pType) &&
                pType->valueint == 1 && cJSON_IsString(pSubject) && pSubject->valuestring == strSubject)
                ++nFound;
        }
        cJSON_Delete(pRoot);
        return nFound;
    }
    // The subjects of the rows in list order.
    // A greyed image lies over its whole button (not a small piece over the middle of its arrow).
    static void ExpectCovers(sg2d::SGNode* pGrey, sg2d::SGNode* pButton)
    {
        ASSERT_NE(pGrey, nullptr);
        ASSERT_NE(pButton, nullptr);
        const NodeBounds::SBox grey = NodeBounds::BoxOf(pGrey);
        const NodeBounds::SBox button = NodeBounds::BoxOf(pButton);
        EXPECT_TRUE(grey.Inside(button) && button.Inside(grey)) << grey << " over " << button;
    }

    static std::vector<std::string> RowSubjects(CMailInboxLayer* pInbox)
    {
        std::vector<std::string> subjects;
        for (int i = 0; pInbox->GetSlot(i) != nullptr; ++i)
            subjects.push_back(Text(pInbox->GetSlot(i)->GetSubjectLabel()));
        return subjects;
    }
    // How many requests the peer received whose target starts with the text.
    static int Requests(const std::string& strTarget)
    {
        std::string strReply;
        if (!Loopback().Control("GET", "requests", "", &strReply))
            return -1;
        int nCount = 0;
        cJSON* pRoot = cJSON_Parse(strReply.c_str());
        cJSON* pRequest = nullptr;
        cJSON_ArrayForEach(pRequest, cJSON_GetObjectItemCaseSensitive(pRoot, "requests"))
        {
            const char* szTarget = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pRequest, "target"));
            if (szTarget != nullptr && std::string(szTarget).rfind(strTarget, 0) == 0)
                ++nCount;
        }
        cJSON_Delete(pRoot);
        return nCount;
    }

    std::unique_ptr<CTerms_linux> m_pTerms;
};

// 25 mails: three pages of ten; the newest mail's row ends last in list order (rows are put first); the last page
// holds five rows, with the forward buttons off and greyed; every wait popup and input block given back.
// The bar shows the inbox's one tab, in its first place with its title on it; the untitled first tab is not offered.
TEST_F(CMailScreensRestGLTest, TheInboxTabStandsAloneFirstOnTheBar)
{
    ASSERT_NE(nullptr, OpenInbox());
    auto* pMain = TopAs<CMailMainLayer>();
    ASSERT_NE(nullptr, pMain);
    EXPECT_TRUE(
        TabBarChecks::ShowsTheSecondTabAloneFirst(pMain->GetTabHeader(), GameUtils::Localize("##IDS_MAIL_RECIV##")));
}

TEST_F(CMailScreensRestGLTest, TheInboxPagesTenMailsAndStepsToTheLastPage)
{
    SeedMany(25);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    EXPECT_EQ(pInbox->GetPageCount(), 3);
    EXPECT_EQ(pInbox->GetCurrentPage(), 0);
    ASSERT_EQ(pInbox->GetSlotCount(), 10);
    EXPECT_EQ(pInbox->GetSlot(9)->GetIndex(), 0);
    EXPECT_EQ(pInbox->GetSlot(0)->GetIndex(), 9);
    EXPECT_EQ(Text(pInbox->GetSlot(9)->GetSubjectLabel()), "m0");
    EXPECT_EQ(pInbox->GetSlot(9)->GetMail(), Mailbox().GetMail(0));
    EXPECT_EQ(Text(pInbox->GetPageLabel()), "Page 1 of 3");
    EXPECT_FALSE(Enabled(pInbox->GetPagingButton(CPageButtons::kFirst)));
    EXPECT_TRUE(Shown(pInbox->GetPagingGrey(CPageButtons::kPrevious)));
    EXPECT_TRUE(Enabled(pInbox->GetPagingButton(CPageButtons::kLast)));
    EXPECT_FALSE(Shown(pInbox->GetPagingGrey(CPageButtons::kNext)));
    EXPECT_TRUE(Shown(pInbox->GetSlot(0)->GetEnvelope()));

    pInbox->OnLast();
    ASSERT_TRUE(StepUntil([pInbox] { return !pInbox->IsWaiting(); }));
    EXPECT_EQ(pInbox->GetCurrentPage(), 2);
    EXPECT_EQ(pInbox->GetSlotCount(), 5);
    EXPECT_EQ(Text(pInbox->GetPageLabel()), "Page 3 of 3");
    EXPECT_FALSE(Enabled(pInbox->GetPagingButton(CPageButtons::kNext)));
    EXPECT_FALSE(Enabled(pInbox->GetPagingButton(CPageButtons::kLast)));
    EXPECT_TRUE(Shown(pInbox->GetPagingGrey(CPageButtons::kLast)));
    EXPECT_TRUE(Enabled(pInbox->GetPagingButton(CPageButtons::kPrevious)));
    Settle();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
}

// No mail: no page, the list empty, every paging and the clean and edit buttons off.
TEST_F(CMailScreensRestGLTest, AnEmptyInboxHasNoPageAndNothingToDo)
{
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    EXPECT_EQ(pInbox->GetPageCount(), 0);
    EXPECT_EQ(pInbox->GetCurrentPage(), -1);
    EXPECT_EQ(pInbox->GetSlotCount(), 0);
    EXPECT_EQ(Text(pInbox->GetUnreadLabel()), L("##IDS_MAIL_NEW_NO##"));
    EXPECT_EQ(Text(pInbox->GetPageLabel()), "Page 0 of 0");
    for (int i = 0; i < CPageButtons::kButtonCount; ++i)
    {
        EXPECT_FALSE(Enabled(pInbox->GetPagingButton(i))) << i;
        EXPECT_TRUE(Shown(pInbox->GetPagingGrey(i))) << i;
        ExpectCovers(pInbox->GetPagingGrey(i), pInbox->GetPagingButton(i));
    }
    EXPECT_FALSE(Enabled(pInbox->GetCleanButton()));
    EXPECT_FALSE(Enabled(pInbox->GetEditButton()));
    // No terms service: no new mail.
    EXPECT_FALSE(Shown(pInbox->GetNewButton()));
    EXPECT_EQ(Blocks(), 0);
}

// Edit mode moves the rows 30 points right and the back header brings them back; the select-all box, tapped,
// ticks and unticks every row in either mode, and the erase and read buttons follow the ticks.
TEST_F(CMailScreensRestGLTest, EditModeShiftsTheRowsAndSelectAllWorksInBothModes)
{
    SeedMany(3);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 3);
    auto* pMain = TopAs<CMailMainLayer>();
    const float fRest = pInbox->GetSlot(0)->getPositionX();

    pInbox->OnEdit();
    EXPECT_TRUE(pInbox->IsEditMode());
    EXPECT_TRUE(Shown(pMain->GetBackHeader()));
    EXPECT_FLOAT_EQ(pInbox->GetSlot(0)->getPositionX(), fRest + 30.0f);
    EXPECT_TRUE(Shown(pInbox->GetSlot(0)->GetCheckbox()));
    EXPECT_FALSE(Enabled(pInbox->GetEditButton()));
    EXPECT_FALSE(Enabled(pInbox->GetPagingButton(CPageButtons::kFirst)));
    for (bool bTicked : {true, false})
    {
        Tap(pInbox->GetSelectAllBox());
        EXPECT_EQ(pInbox->IsAllSelected(), bTicked);
        EXPECT_EQ(Shown(pInbox->GetSelectAllTick()), bTicked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pInbox->GetSlot(i)->IsTicked(), bTicked) << i;
        EXPECT_EQ(Enabled(pInbox->GetEditButton()), bTicked);
        EXPECT_EQ(Enabled(pInbox->GetNewButton()), bTicked);
    }
    // A row tapped in edit mode ticks itself instead of opening.
    pInbox->GetSlot(1)->OnTapped();
    Settle();
    EXPECT_TRUE(pInbox->GetSlot(1)->IsTicked());
    EXPECT_EQ(TopAs<CMailMainLayer>(), pMain);

    pMain->OnBack();
    EXPECT_FALSE(pInbox->IsEditMode());
    EXPECT_FALSE(Shown(pMain->GetBackHeader()));
    EXPECT_FLOAT_EQ(pInbox->GetSlot(0)->getPositionX(), fRest);
    EXPECT_FALSE(pInbox->GetSlot(1)->IsTicked());

    Tap(pInbox->GetSelectAllBox());
    EXPECT_TRUE(pInbox->IsAllSelected());
    EXPECT_TRUE(pInbox->GetSlot(2)->IsTicked());
    EXPECT_FLOAT_EQ(pInbox->GetSlot(2)->getPositionX(), fRest);
}

// Clean deletes the page's mails without gifts or with their gifts claimed, read or not; a mail whose gifts are
// unclaimed stays, and a page of only such mails starts nothing.
TEST_F(CMailScreensRestGLTest, CleanKeepsTheMailsWithUnclaimedGifts)
{
    Seed("plain", 1);
    Seed("claimed", 2, R"("gifts":"1000,1","claimed":true,"read":true)");
    Seed("unclaimed", 3, R"("gifts":"1000,1")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 3);
    pInbox->OnClear();
    EXPECT_TRUE(pInbox->IsWaiting());
    ASSERT_TRUE(StepUntil([pInbox] { return !pInbox->IsWaiting(); }));
    Settle();
    EXPECT_EQ(RowSubjects(pInbox), std::vector<std::string>{"unclaimed"});
    EXPECT_TRUE(Shown(pInbox->GetSlot(0)->GetGift()));

    pInbox->OnClear();
    EXPECT_FALSE(pInbox->IsWaiting());
    Settle();
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(pInbox->GetSlotCount(), 1);
    EXPECT_EQ(Blocks(), 0);
}

// Marking read a mix of read and unread mails lowers the unread count by the unread ones only, and leaves edit
// mode.
TEST_F(CMailScreensRestGLTest, MarkingReadCountsOnlyTheUnreadMails)
{
    Seed("u1", 1);
    Seed("u2", 2);
    Seed("r1", 3, R"("read":true)");
    CAwaitedCommand refreshed;
    bool bRefreshed = false;
    ASSERT_TRUE(refreshed.Wait(Mailbox().Refresh(), [&bRefreshed](bool, CKeloLatentResult*) { bRefreshed = true; }));
    ASSERT_TRUE(StepUntil([&bRefreshed] { return bRefreshed; }));
    ASSERT_EQ(Mailbox().GetUnreadMailCount(), 2);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    EXPECT_EQ(Text(pInbox->GetUnreadLabel()), "2 unread messages");
    pInbox->OnEdit();
    pInbox->ToggleSelectAll();
    pInbox->OnNew();
    ASSERT_TRUE(StepUntil([pInbox] { return !pInbox->IsWaiting(); }));
    Settle();
    EXPECT_FALSE(pInbox->IsEditMode());
    EXPECT_EQ(Mailbox().GetUnreadMailCount(), 0);
    EXPECT_EQ(Text(pInbox->GetUnreadLabel()), L("##IDS_MAIL_NEW_NO##"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Shown(pInbox->GetSlot(i)->GetEnvelopeOpen())) << i;
    EXPECT_EQ(Blocks(), 0);
}

// Stepping through the page marks each mail read once; the ends disable their step and grey it; a system mail
// has no reply and an untappable sender, a player's mail both, whichever was shown before.
TEST_F(CMailScreensRestGLTest, SteppingMarksEachMailReadOnceAndSetsTheSenderEachTime)
{
    VerifyAge();
    Seed("system", 1);
    Seed("player", 2, R"("type":1,"from":"rival1","fromUserID":"u-rival","fromUserDataID":"d-rival")");
    Seed("gift", 3, R"("gifts":"1000,5","read":true)");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 3);
    std::map<std::string, int> reads;
    struct SCounter
    {
        std::map<std::string, int>* pReads;
        void On(CMailData* pMail) { ++(*pReads)[pMail->GetID()]; }
    } counter{&reads};
    TEventListener<CMailData*> listener;
    listener.Connect(Mailbox().m_OnMailRead, TDelegate<CMailData*>(&counter, &SCounter::On));

    // The newest mail is the last row.
    CMailOpenLayer* pOpen = OpenRow(pInbox, 2);
    ASSERT_NE(pOpen, nullptr);
    ASSERT_NE(pOpen->GetMail(), nullptr);
    EXPECT_EQ(pOpen->GetMail()->GetID(), "system");
    EXPECT_FALSE(Shown(pOpen->GetReplyButton()));
    EXPECT_EQ(pOpen->GetSenderLabel()->GetLinkMode(), CShadowLabel::kPlainText);
    EXPECT_FALSE(Enabled(pOpen->GetUpButton()));
    EXPECT_TRUE(Shown(pOpen->GetUpGrey()));
    ExpectCovers(pOpen->GetUpGrey(), pOpen->GetUpButton());
    ExpectCovers(pOpen->GetDownGrey(), pOpen->GetDownButton());
    EXPECT_TRUE(Enabled(pOpen->GetDownButton()));

    pOpen->OnDown();
    Settle();
    EXPECT_EQ(pOpen->GetMail()->GetID(), "player");
    EXPECT_TRUE(Shown(pOpen->GetReplyButton()));
    EXPECT_EQ(pOpen->GetSenderLabel()->GetLinkMode(), CShadowLabel::kNick);
    EXPECT_EQ(Text(pOpen->GetSenderLabel()), "rival1");

    pOpen->OnDown();
    Settle();
    EXPECT_EQ(pOpen->GetMail()->GetID(), "gift");
    EXPECT_FALSE(Enabled(pOpen->GetDownButton()));
    EXPECT_TRUE(Shown(pOpen->GetDownGrey()));
    EXPECT_FALSE(Shown(pOpen->GetEnvelopeOpen()));
    EXPECT_TRUE(Shown(pOpen->GetClaimButton()));
    EXPECT_FALSE(Shown(pOpen->GetDeleteButton()));

    pOpen->OnUp();
    Settle();
    EXPECT_EQ(pOpen->GetSenderLabel()->GetLinkMode(), CShadowLabel::kNick);
    pOpen->OnUp();
    Settle();
    EXPECT_EQ(pOpen->GetSenderLabel()->GetLinkMode(), CShadowLabel::kPlainText);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"player", 1}, {"system", 1}}));
    EXPECT_EQ(Blocks(), 0);
}

// Mails come from other players: a subject, sender and text of broken UTF-8 (a cut sequence, a stray continuation
// byte, an overlong form, a byte never valid) are kept as stored, and the row and the reader draw them. The peer
// speaks JSON, which cannot carry such bytes, so the mail read from it is given them as a damaged store would.
TEST_F(CMailScreensRestGLTest, AMailOfBrokenUtf8IsShownAsStoredAndDrawn)
{
    VerifyAge();
    Seed("broken", 1, R"("type":1,"from":"rival1")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 1);
    CMailData* pMail = pInbox->GetSlot(0)->GetMail();
    ASSERT_NE(pMail, nullptr);
    const std::string strSubject = "Hola \xC3";
    const std::string strFrom = "ri\x80val";
    const std::string strText = "\xE2\x82 y \xC0\xAF y \xFF fin";
    const std::string strJson = "{\"id\":\"broken\",\"user_id\":\"" + User().id + "\",\"type\":1,\"from\":\"" +
                                strFrom + "\",\"subject\":\"" + strSubject + "\",\"text\":\"" + strText + "\"}";
    CJson::Ptr json = CJson::Parse(strJson);
    ASSERT_NE(json.get(), nullptr);
    pMail->LoadFields(CDataSnapshot::CObjectItemHandler(json.get()));
    ASSERT_EQ(pMail->GetSubject(), strSubject);

    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    Settle();
    EXPECT_EQ(Text(pOpen->GetSubjectLabel()), strSubject);
    EXPECT_EQ(Text(pOpen->GetSenderLabel()), strFrom);
    auto* pBody = dynamic_cast<CMailTextSlot*>(pOpen->GetContent()->GetList()->GetSlot(0));
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pMail->GetText(), strText);
    EXPECT_EQ(Blocks(), 0);
}

// A rival's mail on the peer whose sender, subject and text run to 100,000 characters: the inbox and the reader
// open with the sender cut to what a player can choose and the subject and text to a player mail's bounds.
TEST_F(CMailScreensRestGLTest, AMailOfLongTextsShowsThemCut)
{
    VerifyAge();
    const std::string strLong(100000, 'W');
    Seed("long", 1, R"("type":1,"from":")" + strLong + R"(","subject":")" + strLong + R"(","text":")" + strLong + "\"");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 1);
    EXPECT_EQ(Text(pInbox->GetSlot(0)->GetSenderLabel()), std::string(15, 'W'));
    EXPECT_EQ(Text(pInbox->GetSlot(0)->GetSubjectLabel()), std::string(30, 'W'));
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    Settle();
    EXPECT_EQ(Text(pOpen->GetSenderLabel()), std::string(15, 'W'));
    EXPECT_EQ(Text(pOpen->GetSubjectLabel()), std::string(30, 'W'));
    auto* pBody = dynamic_cast<CMailTextSlot*>(pOpen->GetContent()->GetList()->GetSlot(0));
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(Text(pBody->GetReceivedLabel()), std::string(500, 'W'));
    EXPECT_EQ(Blocks(), 0);
}

struct GiftCase
{
    const char* name;
    const char* fields;
    std::array<int32_t, 3> shown; // the gift row's ids; all 0: no gift row
    bool claim;                   // the claim button offered (else the delete button)
};

const GiftCase kGiftCases[] = {
    {"FourGiftsShowTheThreeSmallest", R"("gifts":"1003,1,1000,2,1002,3,1001,4")", {1000, 1001, 1002}, true},
    {"ClaimedGiftsOfferDelete", R"("gifts":"1000,2","claimed":true)", {1000, 0, 0}, false},
    {"NoGifts", R"("text":"plain")", {0, 0, 0}, false},
    {"GiftsOnPlayerMailAreIgnored", R"("gifts":"1000,2","type":1,"from":"rival1")", {0, 0, 0}, false},
};

class CMailGiftRestGLTest : public CMailScreensRestGLTest, public ::testing::WithParamInterface<GiftCase>
{
};

TEST_P(CMailGiftRestGLTest, TheReaderShowsTheGiftsItMayClaim)
{
    VerifyAge();
    Seed("one", 1, GetParam().fields);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    CScrollList* pContent = pOpen->GetContent()->GetList();
    const bool bGiftRow = GetParam().shown[0] != 0;
    ASSERT_EQ(pContent->GetSlotCount(), bGiftRow ? 2 : 1);
    EXPECT_NE(dynamic_cast<CMailTextSlot*>(pContent->GetSlot(0)), nullptr);
    if (bGiftRow)
    {
        auto* pGifts = dynamic_cast<CMailGiftSlot*>(pContent->GetSlot(1));
        ASSERT_NE(pGifts, nullptr);
        for (int i = 0; i < CMailGiftSlot::kGifts; ++i)
            EXPECT_EQ(pGifts->GetIconHolder(i)->getChildrenCount() > 0, GetParam().shown[static_cast<size_t>(i)] != 0)
                << i;
    }
    EXPECT_EQ(Shown(pOpen->GetClaimButton()), GetParam().claim);
    EXPECT_EQ(Shown(pOpen->GetDeleteButton()), !GetParam().claim);
    EXPECT_EQ(Shown(pOpen->GetGift()), bGiftRow && GetParam().claim);
    EXPECT_EQ(Shown(pOpen->GetGiftOpen()), bGiftRow && !GetParam().claim);
}

INSTANTIATE_TEST_SUITE_P(Mail, CMailGiftRestGLTest, ::testing::ValuesIn(kGiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A claim the command refuses (the gifts granted already) gives input back at once and says so; the gifts stay
// unclaimed with the claim button.
TEST_F(CMailScreensRestGLTest, ARefusedClaimReleasesInputAndKeepsTheClaimButton)
{
    Seed("granted", 1, R"("gifts":"1000,5")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    Mailbox().AddGiftGranted("granted");
    pOpen->OnClaim();
    Settle();
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(pOpen->IsBlockingInput());
    EXPECT_EQ(TakeError(), L("##IDS_ERROR_GARRAFAL##"));
    EXPECT_EQ(TopAs<CMailOpenLayer>(), pOpen);
    EXPECT_TRUE(Shown(pOpen->GetClaimButton()));
    EXPECT_FALSE(pOpen->GetMail()->IsClaimed());
}

// A deletion the peer refuses: the error popup over the reader, which stays, having let go of the mail the
// mailbox dropped.
TEST_F(CMailScreensRestGLTest, AFailedDeleteShowsTheErrorAndKeepsTheReader)
{
    Seed("kept", 1);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    ASSERT_TRUE(Loopback().AddRule(R"({"method":"PUT","path":"/v1/batch","times":0,"action":"status","status":400})"));
    pOpen->OnDelete();
    ASSERT_TRUE(StepUntil([] { return ErrorPopup() != nullptr; }));
    EXPECT_EQ(TakeError(), L("##IDS_ERROR_GARRAFAL##"));
    EXPECT_EQ(TopAs<CMailOpenLayer>(), pOpen);
    EXPECT_EQ(Blocks(), 0);
    pOpen->OnDelete();
    Settle();
    EXPECT_EQ(ErrorPopup(), nullptr);
    ASSERT_TRUE(Loopback().ClearRules());
}

// A peer that counts the mails but refuses every page read: one recount, then the inbox gives up with the
// error popup, its list as it was, the wait popup gone and input back.
TEST_F(CMailScreensRestGLTest, PageReadsThatKeepFailingEndAfterOneRecount)
{
    SeedMany(2);
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    ASSERT_EQ(pInbox->GetSlotCount(), 2);
    ASSERT_TRUE(Loopback().ClearRequests());
    ASSERT_TRUE(Loopback().AddRule(
        R"({"pathPrefix":"/v1/entities/mailInbox/query","times":0,"action":"status","status":400})"));
    pInbox->Refresh();
    ASSERT_TRUE(StepUntil([pInbox] { return !pInbox->IsWaiting() && ErrorPopup() != nullptr; }, 3000));
    Frames(30);
    EXPECT_EQ(Requests("/v1/entities/mailInbox/count"), 2);
    EXPECT_EQ(TakeError(), L("##IDS_ERROR_GARRAFAL##"));
    EXPECT_FALSE(pInbox->IsWaiting());
    EXPECT_EQ(pInbox->GetSlotCount(), 2);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(Blocks(), 0);
    ASSERT_TRUE(Loopback().ClearRules());
}

// Sending: empty fields are refused before anything is sent; a nick nobody has fails on the peer and the popup
// keeps the texts; a reply starts with the sender and "RE:" before the subject.
TEST_F(CMailScreensRestGLTest, ComposeRefusesEmptyFieldsAndKeepsTheTextsOfAFailedSend)
{
    CMailNewPopup* pPopup = Screens::Open<CMailNewPopup>({});
    Settle();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(TopAs<CMailNewPopup>(), pPopup);
    pPopup->GetSubjectInput()->SetText("Hello");
    Tap(pPopup->GetSendButton());
    Settle();
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(TakeError(), L("##IDS_MAIL_EMPTY_ERR##"));

    pPopup->GetRecipientInput()->SetText("nobody");
    pPopup->GetTextInput()->SetText("line one\nline two");
    pPopup->OnSend();
    ASSERT_TRUE(StepUntil([] { return ErrorPopup() != nullptr; }));
    Settle();
    EXPECT_EQ(TakeError(), L("##IDS_USER_NOT_FOUND##"));
    EXPECT_EQ(TopAs<CMailNewPopup>(), pPopup);
    EXPECT_EQ(pPopup->GetRecipientInput()->GetText(), "nobody");
    EXPECT_EQ(pPopup->GetSubjectInput()->GetText(), "Hello");
    EXPECT_EQ(pPopup->GetTextInput()->GetText(), "line one\nline two");
    EXPECT_EQ(Blocks(), 0);
}

// A nick of the player's world: the popup closes once the peer holds the new player mail for that player.
TEST_F(CMailScreensRestGLTest, AMailToAPlayerOfTheWorldIsStoredForHimAndThePopupCloses)
{
    SeedRival("rival1");
    CMailNewPopup* pPopup = Screens::Open<CMailNewPopup>({"rival1", ""});
    Settle();
    ASSERT_EQ(TopAs<CMailNewPopup>(), pPopup);
    EXPECT_EQ(pPopup->GetSubjectInput()->GetText(), "");
    pPopup->GetSubjectInput()->SetText("Match?");
    pPopup->GetTextInput()->SetText("Shall we play?");
    pPopup->OnSend();
    ASSERT_TRUE(StepUntil([] { return TopAs<CMailNewPopup>() == nullptr && TopAs<CWaitPopup>() == nullptr; }));
    Settle();
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(StoredMails("u-rival", "Match?"), 1);
}

// A rival whose nick is longer than a player can choose now: his mail shows the nick cut, and the reply, left to
// the nick it starts with, reaches him.
TEST_F(CMailScreensRestGLTest, AReplyToARivalOfALongNickReachesHim)
{
    VerifyAge();
    const std::string strNick = "TheRivalOfLongNick_42";
    SeedRival(strNick);
    Seed("Hello", 1, R"("type":1,"from":")" + strNick + R"(","fromUserID":"u-rival","fromUserDataID":"d-rival")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    EXPECT_EQ(Text(pInbox->GetSlot(0)->GetSenderLabel()), strNick.substr(0, 15));
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(Text(pOpen->GetSenderLabel()), strNick.substr(0, 15));
    pOpen->OnReply();
    Settle();
    auto* pPopup = TopAs<CMailNewPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetRecipientInput()->GetText(), strNick.substr(0, 15));
    pPopup->GetTextInput()->SetText("Revenge?");
    pPopup->OnSend();
    ASSERT_TRUE(StepUntil([] { return TopAs<CMailNewPopup>() == nullptr && TopAs<CWaitPopup>() == nullptr; }));
    Settle();
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(StoredMails("u-rival", "RE:Hello"), 1);
}

TEST_F(CMailScreensRestGLTest, AReplyIsAddressedToTheSenderWithRePrefixed)
{
    VerifyAge();
    Seed("Hello", 1, R"("type":1,"from":"rival1")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    pOpen->OnReply();
    Settle();
    auto* pPopup = TopAs<CMailNewPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetRecipientInput()->GetText(), "rival1");
    EXPECT_EQ(pPopup->GetSubjectInput()->GetText(), "RE:Hello");
}

// A player mail's sender, tapped, opens his public profile with his nick and both ids.
TEST_F(CMailScreensRestGLTest, TheSendersNickOpensHisProfile)
{
    VerifyAge();
    Seed("player", 1, R"("type":1,"from":"rival1","fromUserID":"u-rival","fromUserDataID":"d-rival")");
    CMailInboxLayer* pInbox = OpenInbox();
    ASSERT_NE(pInbox, nullptr);
    CMailOpenLayer* pOpen = OpenRow(pInbox, 0);
    ASSERT_NE(pOpen, nullptr);
    sg2d::SGLabelTTF* pText = pOpen->GetSenderLabel()->GetMainLabel();
    const sg2d::SGSize size = pText->getContentSize();
    const sg2d::SGPoint point = pText->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
    sg2d::SGTouch touch;
    touch.setTouchInfo(1, point.x, 480.0f - point.y);
    ASSERT_TRUE(pOpen->GetSenderLabel()->sgTouchBegan(&touch, nullptr));
    pOpen->GetSenderLabel()->sgTouchEnded(&touch, nullptr);
    Settle();
    auto* pProfile = TopAs<CPublicProfileLayer>();
    ASSERT_NE(pProfile, nullptr);
    EXPECT_EQ(pProfile->GetOpenedWith().nick, "rival1");
    EXPECT_EQ(pProfile->GetOpenedWith().userId, "u-rival");
    EXPECT_EQ(pProfile->GetOpenedWith().mainDataId, "d-rival");
    // The peer knows no such player: the lookup ends and gives everything back.
    ASSERT_TRUE(StepUntil([pProfile] { return !pProfile->IsLoading(); }));
    Settle();
    EXPECT_EQ(Blocks(), 0);
}

// The date text: hours and minutes of the UTC day, each with its leading zero below ten.
TEST(CMailDateText, TimesOfDayHaveTheirLeadingZeros)
{
    struct Case
    {
        int32_t nTime;
        const char* szEnd;
    };
    const Case cases[] = {{86400 * 400 + 35999, " - 09:59"},
                          {86400 * 400 + 36000, " - 10:00"},
                          {86400 * 400 + 599, " - 00:09"},
                          {86400 * 400 + 600, " - 00:10"}};
    for (const Case& c : cases)
    {
        const std::string strText = CMailData::DateText(c.nTime);
        ASSERT_GE(strText.size(), 8u);
        EXPECT_EQ(strText.substr(strText.size() - 8), c.szEnd) << c.nTime;
    }
    EXPECT_EQ(CMailData::DateText(0), "");
}
} // namespace
