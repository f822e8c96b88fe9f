#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CItemDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGEditBox.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
constexpr int kRenameItem = CChangeCardNamePopup::kRenameItem;

// An owned card's rename popup, open on the city.
class CRenamePopupGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CCard* pCard = OwnedCard(0);
        ASSERT_NE(nullptr, pCard);
        m_pCard = pCard->GetCardData();
        m_pPopup = CChangeCardNamePopup::Open(m_pCard);
        ASSERT_NE(nullptr, m_pPopup);
        Frames(20);
        ASSERT_EQ(m_pPopup, City()->GetTopLayer());
        ASSERT_NE(nullptr, m_pPopup->GetNameInput());
        ASSERT_NE(nullptr, m_pPopup->GetSurnameInput());
    }

    // The player edits the field to the text.
    static void Edit(CSGBTextInput* pInput, const std::string& strText)
    {
        pInput->editBoxTextChanged(pInput->GetEditBox(), strText);
    }
    void Type(const std::string& strName, const std::string& strSurname)
    {
        Edit(m_pPopup->GetNameInput(), strName);
        Edit(m_pPopup->GetSurnameInput(), strSurname);
    }
    bool ApplyEnabled() const { return m_pPopup->GetApplyButton()->GetButton()->GetControlButton()->isEnabled(); }
    static int MaxOf(CSGBTextInput* pInput) { return pInput->GetEditBox()->getMaxLength(); }
    bool PopupOpen() const { return City()->IsInStack(m_pPopup); }

    CCardData* m_pCard = nullptr;
    CChangeCardNamePopup* m_pPopup = nullptr;
};
} // namespace

TEST_F(CRenamePopupGLTest, OpensEmptyWithTheCurrentNamesAsPlaceholdersAndApplyDisabled)
{
    EXPECT_EQ("", m_pPopup->GetNameInput()->GetText());
    EXPECT_EQ(m_pCard->GetName(), m_pPopup->GetNameInput()->GetPlaceholder());
    EXPECT_EQ(m_pCard->GetSurname(), m_pPopup->GetSurnameInput()->GetPlaceholder());
    EXPECT_EQ(12, MaxOf(m_pPopup->GetNameInput()));
    EXPECT_EQ("##IDS_TEAM_NAME_LIMIT##", std::string(m_pPopup->GetLimitLabel()->GetMainLabel()->getString()));
    EXPECT_TRUE(m_pPopup->GetLimitLabel()->isVisible());
    EXPECT_EQ(kRenameItem, m_pPopup->GetApplyButton()->GetItemDef()->GetID());
    EXPECT_FALSE(ApplyEnabled());
    Edit(m_pPopup->GetNameInput(), "Ana");
    EXPECT_FALSE(ApplyEnabled()) << "the surname is still empty";
    Edit(m_pPopup->GetSurnameInput(), "Ruiz");
    EXPECT_TRUE(ApplyEnabled());
    Edit(m_pPopup->GetNameInput(), "");
    EXPECT_FALSE(ApplyEnabled());
}

struct LimitCase
{
    const char* name;
    std::string strName;    // empty: the placeholder counts
    std::string strSurname; // likewise
    int nNameMax;
    int nSurnameMax;
};

class CRenameLimitGLTest : public CRenamePopupGLTest, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(CRenameLimitGLTest, TheFieldsShareTwentyCharacters)
{
    const LimitCase& c = GetParam();
    // A known placeholder length: the current names are the card's own.
    m_pCard->SetName("Maximilianos");
    m_pCard->SetSurname("Valenzuela");
    ASSERT_TRUE(m_pPopup->Init(
        [this]
        {
            CChangeCardNamePopup::TCCNInitInfo info;
            info.card = m_pCard;
            return info;
        }()));
    Type(c.strName, c.strSurname);
    EXPECT_EQ(c.nNameMax, MaxOf(m_pPopup->GetNameInput()));
    EXPECT_EQ(c.nSurnameMax, MaxOf(m_pPopup->GetSurnameInput()));
}

const LimitCase kLimits[] = {
    {"ShortNamesKeepTwelveEach", "Ana", "Ruiz", 12, 12},
    {"ATwelveCharacterNameLeavesEightForTheSurname", "Maximiliano1", "Ruiz", 12, 8},
    {"ATwelveCharacterSurnameLeavesEightForTheName", "Ana", "Garciamartin", 8, 12},
    {"TwentyInAllFreezesBoth", "Bartolomeo", "Fernandezz", 10, 10},
    {"AccentedLettersCountOnceEach", "\xC3\x81ngel\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", "Ruiz", 12,
     8},
    {"AnEmptyNameCountsItsPlaceholder", "", "Ruiz", 12, 8},
    {"AnEmptySurnameCountsItsPlaceholder", "Bartolomeo", "", 10, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, CRenameLimitGLTest, testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRenamePopupGLTest, ARenameSpendsOneItemStoresTheNameAndCloses)
{
    ASSERT_EQ(3, Player()->GetItemCountById(kRenameItem));
    Type("Zacarias", "Quintero");
    // The rename goes out local, without blocking input, paid with one rename item.
    struct SRenames
    {
        void On(CGameCommand* pCommand)
        {
            if (auto* pRename = dynamic_cast<CGameCmdModifyCard*>(pCommand))
            {
                modes.push_back(pRename->GetMode());
                blocks.push_back(pRename->IsBlockInput());
                infos.push_back(pRename->GetInfo());
            }
        }
        std::vector<int32_t> modes;
        std::vector<bool> blocks;
        std::vector<CGameCmdModifyCard::TGCMCInitInfo> infos;
    } renames;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&renames, &SRenames::On});
    m_pPopup->OnApplyPressed();
    listener.Disconnect();
    ASSERT_EQ(1u, renames.infos.size());
    EXPECT_EQ(0, renames.modes[0]);
    EXPECT_FALSE(renames.blocks[0]);
    EXPECT_EQ(m_pCard->GetDataID(), renames.infos[0].cardDataID);
    EXPECT_EQ("Zacarias", renames.infos[0].name);
    EXPECT_EQ("Quintero", renames.infos[0].surname);
    EXPECT_EQ(kRenameItem, renames.infos[0].costItemID);
    Frames(30);
    EXPECT_EQ("Zacarias", m_pCard->GetName());
    EXPECT_EQ("Quintero", m_pCard->GetSurname());
    EXPECT_EQ(2, Player()->GetItemCountById(kRenameItem));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    for (const std::string& strLine : m_log.Lines())
        EXPECT_EQ(std::string::npos, strLine.find("Zacarias")) << "a typed name reached the log: " << strLine;
}

TEST_F(CRenamePopupGLTest, TextLongerThanTheLimitsIsCutBeforeItIsStored)
{
    // Set some other way than typing, past the fields' own limits.
    m_pPopup->GetNameInput()->SetMaxLength(40);
    m_pPopup->GetSurnameInput()->SetMaxLength(40);
    m_pPopup->GetNameInput()->SetText("Abcdefghijklmnop");
    m_pPopup->GetSurnameInput()->SetText("\xC3\x91"
                                         "bcdefghijklmnop");
    m_pPopup->OnApplyPressed();
    Frames(30);
    EXPECT_EQ("Abcdefghijkl", m_pCard->GetName());
    EXPECT_EQ("\xC3\x91"
              "bcdefgh",
              m_pCard->GetSurname());
}

struct RefusalCase
{
    const char* name;
    std::string strName;
    std::string strSurname;
    const char* szTitle;
    const char* szText;
    std::string strNameAfter;
    std::string strSurnameAfter;
};

class CRenameRefusalGLTest : public CRenamePopupGLTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(CRenameRefusalGLTest, ExplainsAndSpendsNothing)
{
    const RefusalCase& c = GetParam();
    const std::string strName = m_pCard->GetName();
    m_pPopup->GetNameInput()->SetText(c.strName);
    m_pPopup->GetSurnameInput()->SetText(c.strSurname);
    m_pPopup->OnApplyPressed();
    Frames(20);
    auto* pMessage = dynamic_cast<CBasicPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pMessage);
    EXPECT_EQ(c.szTitle, pMessage->GetTitle()->GetText());
    EXPECT_EQ(c.szText, std::string(pMessage->GetText()->GetMainLabel()->getString()));
    EXPECT_EQ(c.strNameAfter, m_pPopup->GetNameInput()->GetText());
    EXPECT_EQ(c.strSurnameAfter, m_pPopup->GetSurnameInput()->GetText());
    EXPECT_EQ(3, Player()->GetItemCountById(kRenameItem));
    EXPECT_EQ(strName, m_pCard->GetName());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

const RefusalCase kRefusals[] = {
    {"AForbiddenNameComesBackCensoredAndTheSurnameUnchecked", "Big idiot", "moron", "##IDS_GEN_ERROR##",
     "##IDS_FORBIDEN_CHAR##", "Big -", "moron"},
    {"AForbiddenSurnameComesBackCensored", "Ana", "Stupid Ruiz", "##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##", "Ana",
     "- Ruiz"},
    {"NoName", "", "Ruiz", "##IDS_CHANGE_NAME_NOTNAME_TITLE##", "##IDS_CHANGE_NAME_NOTNAME##", "", "Ruiz"},
    {"NoSurname", "Ana", "", "##IDS_CHANGE_NAME_NOTNAME_TITLE##", "##IDS_CHANGE_NAME_NOTSURNAME##", "Ana", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CRenameRefusalGLTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRenamePopupGLTest, ShortWordsAreNeverCheckedAgainstTheList)
{
    Type("Jo", "Ox");
    m_pPopup->OnApplyPressed();
    Frames(30);
    EXPECT_EQ("Jo", m_pCard->GetName());
    EXPECT_EQ("Ox", m_pCard->GetSurname());
}

TEST_F(CRenamePopupGLTest, WithoutARenameItemTheShopListOpensAndThePopupStays)
{
    Player()->SpendResource(kRenameItem, Player()->GetItemCountById(kRenameItem));
    const std::string strName = m_pCard->GetName();
    Type("Ana", "Ruiz");
    m_pPopup->OnApplyPressed();
    Frames(20);
    auto* pList = dynamic_cast<CListPopUp*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ("##IDS_PLAYER_CARD_NAME##", std::string(pList->GetTitle()->GetMainLabel()->getString()));
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(strName, m_pCard->GetName());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CRenamePopupGLTest, CancelClosesAndChangesNothing)
{
    const std::string strName = m_pCard->GetName();
    Type("Ana", "Ruiz");
    m_pPopup->OnCancelPressed();
    Frames(20);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(strName, m_pCard->GetName());
    EXPECT_EQ(3, Player()->GetItemCountById(kRenameItem));
}
