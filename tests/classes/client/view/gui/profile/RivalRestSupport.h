/*
 * Lets a test look at another player's public profile by planting that player's records in the
 * loopback server and opening the real client layer on them. The profile and team records start as
 * the player's own shared data, are turned into JSON, given the rival's identity and stored under
 * his user id, while the blackboard is written directly as text. Seeding belongs before OpenRival,
 * whose lookups read what the server holds by then. The helpers that use ASSERT macros return only
 * from themselves on failure, so a test goes on unless it checks for a fatal failure.
 */
#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace profile_test
{
// The user id is the key the seeded records are stored under; the data id below goes into each
// record's "id" field.
inline const char* const kRivalUser = "u-rival";
inline const char* const kRivalData = "m-rival";

// A player of the REST back end against the loopback peer, where rival1 of the player's world lives: his profile,
// blackboard and published team seeded, the player brought to the duel level.
class CRivalRestGLTest : public account_test::RestScreensGLTest
{
protected:
    static int Saving() { return City()->GetSaveNotify()->GetShowCount(); }

    void VerifyAge()
    {
        m_pTerms = std::make_unique<CTerms_linux>(nullptr);
        // CTerms gets a raw pointer while m_pTerms keeps ownership, and the instance has to be in
        // place before the age answer on the next line is given.
        CTerms::SetInstance(m_pTerms.get());
        m_controller.OnAgeCriteria(true);
    }
    // The player at the duel level.
    void ReachDuelLevel()
    {
        const int nMin = CGameContentMgr::GetInstance()->GetPlayerDef()->GetMinDuelsLvl();
        // The cap limits the loop to 50 grants, 50000 XP in total, so a level that stays out of
        // reach fails at the assertion below instead of hanging the test.
        for (int i = 0; i < 50 && Player().GetLevel() < nMin; ++i)
            Player().AddXP(1000);
        ASSERT_GE(Player().GetLevel(), nMin);
        // The level-up popups the city shows once it is on top are closed.
        for (int i = 0; i < 10; ++i)
        {
            City()->PopToFirstLayer();
            Settle();
            // The frames give a late popup time to appear before the stack is measured. One that
            // does raises the size above 1 and costs another round, up to ten.
            Frames(30);
            if (City()->GetStackSize() == 1 && !City()->HasPendingRequests())
                break;
        }
        ASSERT_EQ(City()->GetStackSize(), 1u);
    }
    // rival1's shared profile: the player's own, under rival1's names, with five trophies and 12345 league points.
    void SeedRival(const std::string& strUser = kRivalUser, const std::string& strData = kRivalData,
                   const std::string& strNick = "rival1", const std::string& strClub = "Rival FC")
    {
        const CSharedProfileData* pOwn = CGameDataMgr::GetInstance()->GetSharedProfile();
        ASSERT_NE(pOwn, nullptr);
        CDataSnapshot::CObjectItemHandler handler(*pOwn);
        std::string strOwn;
        handler.ToString(strOwn, false);
        cJSON* pRoot = cJSON_Parse(strOwn.c_str());
        ASSERT_NE(pRoot, nullptr);
        // cJSON appends without looking for an existing key, and a lookup returns the first match,
        // so the old entry must go first or the player's own value would still be read. The new
        // value then belongs to pRoot.
        const auto set = [pRoot](const char* szKey, cJSON* pValue)
        {
            cJSON_DeleteItemFromObjectCaseSensitive(pRoot, szKey);
            cJSON_AddItemToObject(pRoot, szKey, pValue);
        };
        set("id", cJSON_CreateString(strData.c_str()));
        set("userID", cJSON_CreateString(strUser.c_str()));
        set("nick", cJSON_CreateString(strNick.c_str()));
        set("universe", cJSON_CreateString(Main().GetGameWorld().c_str()));
        set("leaguePoints", cJSON_CreateNumber(12345));
        set("level", cJSON_CreateNumber(7));
        set("leagueDefID", cJSON_CreateNumber(0));
        // The club fields sit in a nested object. This pointer is borrowed from pRoot, so edits
        // through it change the tree printed below, and it must not be freed separately.
        cJSON* pClub = cJSON_GetObjectItemCaseSensitive(pRoot, "profile");
        ASSERT_TRUE(cJSON_IsObject(pClub));
        cJSON_DeleteItemFromObjectCaseSensitive(pClub, "teamName");
        cJSON_AddStringToObject(pClub, "teamName", strClub.c_str());
        const int trophies[] = {1500, 1501, 1502, 1503, 1504};
        cJSON_DeleteItemFromObjectCaseSensitive(pClub, "trophyIds");
        // The count must match the length of the array above, as cJSON cannot check it.
        cJSON_AddItemToObject(pClub, "trophyIds", cJSON_CreateIntArray(trophies, 5));
        char* szText = cJSON_PrintUnformatted(pRoot);
        // Copied because the printed buffer is released on the next line.
        const std::string strRival = szText;
        cJSON_free(szText);
        cJSON_Delete(pRoot);
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile", strRival, strUser));
    }
    // A blackboard of the rival's, his shield up to the time given (0: none).
    static std::string BlackBoard(int32_t nShieldUntil, const std::string& strUser = kRivalUser,
                                  const std::string& strData = kRivalData, int nQuality = 100)
    {
        // The ids are pasted in unescaped, so they must hold no quotes or backslashes. With a
        // shield time of 0 and the default quality the text ends in
        // "quality":100,"dayReports":0,"activeShield":0.
        return R"({"id":")" + strData + R"(","userID":")" + strUser + R"(","userId":")" + strUser +
               R"(","universe":")" + Main().GetGameWorld() + R"(","quality":)" + std::to_string(nQuality) +
               R"(,"dayReports":0,"activeShield":)" + std::to_string(nShieldUntil) + "}";
    }
    void SeedBlackBoard(int32_t nShieldUntil, const std::string& strUser = kRivalUser,
                        const std::string& strData = kRivalData, int nQuality = 100)
    {
        // Blackboards go to the "occ" store, unlike the profile and team, which go to "plain".
        ASSERT_TRUE(
            Loopback().Seed("occ", "mpBlackBoard", BlackBoard(nShieldUntil, strUser, strData, nQuality), strUser));
    }
    // The strength of the player's selected team, as the duel compares it.
    static int OwnQuality()
    {
        int nOwn = 0;
        // Adds up the strength of the team's lines: 30, 40 and 50 would give 120. Passed as
        // nQuality, the sum gives the rival's blackboard the same figure as the player's team.
        for (int nLine : Player().GetSelectedTeam()->ComputeStrength(true, true))
            nOwn += nLine;
        return nOwn;
    }
    // The player's own published team, as the rival's.
    void SeedTeam(const std::string& strUser, const std::string& strData)
    {
        CGameDataMgr* pData = CGameDataMgr::GetInstance();
        const CSharedTeamData* pTeam =
            pData->GetSharedTeam() != nullptr ? pData->GetSharedTeam() : pData->CreateSharedTeam();
        ASSERT_NE(pTeam, nullptr);
        CDataSnapshot::CObjectItemHandler handler(*pTeam);
        std::string strTeam;
        handler.ToString(strTeam, false);
        cJSON* pRoot = cJSON_Parse(strTeam.c_str());
        ASSERT_NE(pRoot, nullptr);
        // Only the id changes; every other field keeps the player's value, so the rival fields an
        // identical team.
        cJSON_DeleteItemFromObjectCaseSensitive(pRoot, "id");
        cJSON_AddStringToObject(pRoot, "id", strData.c_str());
        char* szText = cJSON_PrintUnformatted(pRoot);
        strTeam = szText;
        cJSON_free(szText);
        cJSON_Delete(pRoot);
        ASSERT_TRUE(Loopback().Seed("plain", "sharedTeam", strTeam, strUser));
    }
    // The rival's profile, opened as a ranking row opens it, once both lookups ended.
    CPublicProfileLayer* OpenRival(const std::string& strUser = kRivalUser, const std::string& strData = kRivalData)
    {
        // Returns null when no layer opens or loading does not end while stepping, so callers must
        // check the result before using it.
        CPublicProfileLayer* pLayer = CPublicProfileLayer::Open("", strUser, strData);
        if (pLayer == nullptr)
            return nullptr;
        Settle();
        if (!StepUntil([pLayer] { return !pLayer->IsLoading(); }))
            return nullptr;
        Settle();
        return pLayer;
    }

    // Stays empty in tests that never call VerifyAge.
    std::unique_ptr<CTerms_linux> m_pTerms;
};
} // namespace profile_test
