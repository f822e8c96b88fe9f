/*
 * Opens each popup of a table over the city, once per language, and measures where its texts end
 * up. A table row gives an opener and the member names that show text; the one parameterised test
 * runs the opener, takes the top layer as the popup and checks each named text against the screen,
 * the panel under it and its own label. The language is switched before the opener runs, because
 * the openers localize their strings as they run. Each popup is removed before the next language
 * starts.
 */
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

// The popups' texts stay on the screen and on the panel they are drawn on, whole, in every language.
namespace
{
using NodeBounds::SBox;

using TextsInLanguage::CTextsIn;
using TextsInLanguage::kLanguages;
using TextsInLanguage::SLanguage;

struct SPopupCase
{
    const char* szName;
    // Opens the popup on the city; the test finds it on top.
    std::function<void()> open;
    // The members that show a text.
    std::vector<const char*> texts;
};

// Both pause cases open the same class and differ only in this flag; the table asks the false case
// for one more text, "tiempo".
void OpenPause(bool bPlayerPaused)
{
    CMatchPausePopup::TMPInitInfo info;
    info.playerPaused = bPlayerPaused;
    (void)CMatchPausePopup::Show(info);
}

void OpenAttention(const char* szTextId)
{
    CAttentionPopup::TBPInitInfo info;
    info.title = IGameLocalization::Get().Localize("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
    info.text = IGameLocalization::Get().Localize(szTextId);
    (void)CAttentionPopup::Show(info);
}

// The openers are lambdas so that Localize runs in the test body, under the language being tested,
// and not once when this table is initialized.
const SPopupCase kPopups[] = {
    {"PlayerPause", [] { OpenPause(true); }, {"titulo", "descripcion", "descripcionV2"}},
    {"TimeUp", [] { OpenPause(false); }, {"titulo", "descripcion", "descripcionV2", "tiempo"}},
    {"Wait",
     []
     {
         CWaitPopup::TPopupInitInfo info;
         // The longest building name, as a building's upgrade waits.
         IGameLocalization& texts = IGameLocalization::Get();
         // The building name is localized before it goes into the phrase, so both parts change
         // with the language; the level is the two-digit "10".
         info.text =
             texts.LocalizeParam("##IDS_PROCANDNOT_TEXT_UPGRADING_B##", texts.Localize("##IDS_BLD_TRAINING##")) + " " +
             texts.LocalizeParam("##IDS_BUILD_LVL##", "10");
         (void)CWaitPopup::Show(info);
     },
     {"desc"}},
    {"CardsLevelUp",
     []
     {
         // The popup is handed the map's address and is still open after this lambda returns, so
         // the map has to be static.
         static std::map<int, CCard*> cards;
         // Without this the three cards of the previous opening would still fill the map, and the
         // loop below would add nothing.
         cards.clear();
         for (const auto& [nId, pCard] : CGameWorld::GetPlayer()->GetCards())
             if (cards.size() < 3)
                 cards[nId] = pCard;
         (void)CCardsLevelUpPopup::Show(&cards);
     },
     {"tituloLbl", "subidaLbl"}},
    {"MatchHour", [] { (void)CSelectMatchHour::Show(CSelectMatchHour::TSHInitInfo()); }, {"title", "text"}},
    {"PlayedWithoutYou", [] { OpenAttention("##IDS_POPUP_MATCH_LATE##"); }, {"tituloLbl", "textLbl"}},
    {"DecidedWhilePlaying", [] { OpenAttention("##IDS_POPUP_MATCH_LATE_PLAYING##"); }, {"tituloLbl", "textLbl"}},
};

// Googletest finds this by argument type, so it must stay in the namespace of SPopupCase; without
// it a failing case prints its parameter as raw bytes.
void PrintTo(const SPopupCase& popup, std::ostream* pOut)
{
    *pOut << popup.szName;
}

class CPopupLayoutGLTest : public shop_test::ShopGLTest, public testing::WithParamInterface<SPopupCase>
{
protected:
    static sg2d::SGNode* Member(const CBaseSGBLayer* pLayer, const std::string& strName)
    {
        return ScreenChecks::NamedMember(pLayer, strName);
    }
    // Every shown system-font label under the node holds all of its text.
    static void ExpectWholeTexts(sg2d::SGNode* pNode, const std::string& strWhere)
    {
        NodeBounds::ForEachShownText(pNode,
                                     [&strWhere](sg2d::SGNode* pLabel)
                                     {
                                         // Labels of other kinds are passed over here; only the
                                         // box checks in the test cover them.
                                         if (auto* pTTF = dynamic_cast<sg2d::SGLabelTTF*>(pLabel))
                                         {
                                             EXPECT_TRUE(NodeBounds::ShowsWholeText(pTTF))
                                                 << strWhere << " cuts \"" << pTTF->getString() << "\"";
                                         }
                                     });
    }
};

TEST_P(CPopupLayoutGLTest, TextsStayWholeOnTheScreenAndOnTheirPanel)
{
    for (const TextsInLanguage::SLanguage& language : kLanguages)
    {
        CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        GetParam().open();
        Frames(40);
        // The openers drop the result of Show, so a popup that failed to open is first noticed
        // here, or at the missing member below if another layer of this type is on top.
        auto* pPopup = dynamic_cast<CBaseSGBLayer*>(Top());
        ASSERT_NE(pPopup, nullptr) << language.szName;
        for (const char* szText : GetParam().texts)
        {
            const std::string strWhere = std::string(language.szName) + " " + szText;
            sg2d::SGNode* pNode = Member(pPopup, szText);
            ASSERT_NE(pNode, nullptr) << strWhere;
            const SBox text = NodeBounds::TextBox(pNode);
            // Checked before the position, since an empty box would say nothing about where the
            // text stands.
            ASSERT_FALSE(text.IsEmpty()) << strWhere << " shows nothing";
            EXPECT_TRUE(text.Inside(NodeBounds::ScreenBox())) << strWhere << " " << text;
            const SBox panel = NodeBounds::PanelUnder(pPopup, text);
            EXPECT_TRUE(text.Inside(panel)) << strWhere << " " << text << " off its panel " << panel;
            ExpectWholeTexts(pNode, strWhere);
        }
        // Left open, this popup would still lie under the one opened for the next language.
        ASSERT_TRUE(City()->RemoveLayer(pPopup)) << language.szName;
        Frames(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, CPopupLayoutGLTest, testing::ValuesIn(kPopups),
                         [](const testing::TestParamInfo<SPopupCase>& info) { return info.param.szName; });
} // namespace
