/*
 * Declares the data of one quest definition and the calls that read it from JSON, write it back
 * and check it. Preconditions, rewards and requisites sit in three nested records held by value,
 * each with a Load and Save of its own. The accessors are const, and Load is the one public member
 * function of the quest itself that can change it. The checks hand their findings back as text in
 * a string passed by reference.
 */
#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/common/data/CGameObjectDef.h"

#include <map>

// One quest ("Quests.json"): an ordinary quest (family 0), an achievement's quest (1) or a daily-quest step (2).
// Its kind ("type", 1 to 13) says which requisites count; preconditions say when it becomes available and the
// rewards what it pays.
class CQuestDef : public CGameObjectDef
{
public:
    using THandler = CDataSnapshot::CObjectItemHandler;

    // The quest kinds ("type"), as the design file stores them.
    enum EType : int32_t
    {
        kTypeTask = 1,
        kTypeItems = 2,
        kTypeMatch = 3,
        kTypeCompetition = 4,
        kTypeAcelTime = 5,
        kTypeTech = 6,
        kTypeTrophy = 7,
        kTypeCard = 8,
        kTypeStars = 9,
        kTypeVisitScreen = 10,
        kTypeLineUp = 11,
        kTypeChangeStrategy = 12,
        kTypeChangeProfile = 13,
        // Equals the highest kind, 13, so a range test can run from kTypeTask to kTypeLast. A kind
        // added after it has to move this alias too.
        kTypeLast = kTypeChangeProfile,
    };
    // The families ("fType").
    enum EFamily : int32_t
    {
        kFamilyQuest = 0,
        kFamilyAchievement = 1,
        kFamilyDaily = 2,
    };
    // How the quantity counts ("qType").
    enum EQuantityKind : int32_t
    {
        kQuantityNow = 0,
        kQuantityCounter = 1,
    };
    // When a task counts ("cType").
    enum ECompletionKind : int32_t
    {
        kCompletionStart = 0,
        kCompletionFinish = 1,
    };
    // What a match or competition quest asks ("matchCond").
    enum EMatchCondition : int32_t
    {
        kMatchPlay = 0,
        kMatchAscend = 1,
        kMatchWin = 2,
        kMatchWinStrike = 3,
        kMatchChanges = 4,
        kMatchGoals = 5,
    };
    // The highest screen code a visit-screen quest may name ("screenId").
    static constexpr int32_t kMaxScreenId = 8;

    struct TPrecondition
    {
        int32_t nLvl = 0;
        int32_t nLCat = -1;
        int32_t nBId = -1;
        int32_t nBLvl = 0;
        int32_t nTId = -1;
        int32_t nTLvl = 0;

        // Takes an object handler instead of the raw cJSON node that the quest's own Load
        // receives.
        void Load(const THandler& handler);
        cJSON* Save() const;
        // The record holds no ID of its own, so the caller passes the quest's ID for use in the
        // messages.
        void Check(int32_t nQuestId, std::string& strErrors) const;
    };
    struct TRewards
    {
        int32_t nCoins = 0;
        int32_t nXp = 0;
        // A map holds one quantity per item ID and iterates in ascending ID order. Two entries for
        // the same item cannot both be kept, and the order of the design file is lost.
        std::map<int32_t, int32_t> items; // item ID -> quantity

        void Load(const THandler& handler);
        cJSON* Save() const;
        void Check(int32_t nQuestId, std::string& strErrors) const;
    };
    // One flat record serves all the kinds, so many fields stay at their defaults in a given
    // quest. It has no Check of its own, unlike the other two records: what is valid depends on
    // the quest's kind, which only the quest knows, so the checks are members of CQuestDef.
    struct TRequisites
    {
        std::string strLbl;
        std::string strLblTooltip;
        int32_t nTechId = 0;
        int32_t nLvl = 0;
        int32_t nTaskId = 0;
        int32_t nTaskType = -1;
        int32_t nTaskTypeCat = -1;
        int32_t nVIndx = -1;
        int32_t nQuantity = 0;
        // -1 lies outside EQuantityKind, so an unset value stays distinct from kQuantityNow, which
        // is 0.
        int32_t nQType = -1;
        // -1 means no ECompletionKind, since 0 is already kCompletionStart.
        int32_t nCType = -1;
        int32_t nItemId = 0;
        int32_t nAdType = -1;
        int32_t nCompType = -1;
        // -1 again marks the unset state, because 0 is a real condition, kMatchPlay.
        int32_t nMatchCond = -1;
        int32_t nChallEpId = 0;
        int32_t nFormId = 0;
        int32_t nStraId = 0;
        bool bDifChall = false;
        int32_t nCardCat = -1;
        int32_t nLuType = -1;
        int32_t nSfcType = -1;
        int32_t nCpType = -1;
        int32_t nBuilding = 0;
        // -1 is the unset state; the upper limit is kMaxScreenId, 8.
        int32_t nScreenId = -1;

        void Load(const THandler& handler);
        cJSON* Save() const;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // This and the checks below return nothing, so a problem they find can reach the caller only
    // through strErrors, not through a result.
    void CheckTaskRequisites(std::string& strErrors) const;
    void CheckItemsRequisites(std::string& strErrors) const;
    void CheckMatchRequisites(std::string& strErrors) const;
    void CheckCompetitionRequisites(std::string& strErrors) const;
    void CheckAmountRequisites(std::string& strErrors) const;
    void CheckTechRequisites(std::string& strErrors) const;
    void CheckVisitScreenRequisites(std::string& strErrors) const;
    void CheckLineUpRequisites(std::string& strErrors) const;
    void CheckChangeStrategyRequisites(std::string& strErrors) const;
    void CheckChangeProfileRequisites(std::string& strErrors) const;

    bool IsDeprecated() const { return m_bDepre; }
    int32_t GetParentID() const { return m_nParentID; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDesc() const { return m_strDesc; }
    int32_t GetCState() const { return m_nCState; }
    // Hands out the plain number rather than an EType, so a value outside 1 to 13, such as the
    // default -1, can come back.
    int32_t GetType() const { return m_nType; }
    int32_t GetCatId() const { return m_nCatId; }
    // The reference points into this quest: it must not outlive the quest, and it shows new values
    // if the quest is loaded again.
    const TPrecondition& GetPrecondition() const { return m_precond; }
    const TRewards& GetRewards() const { return m_rewards; }
    const TRequisites& GetRequisites() const { return m_requisites; }
    int32_t GetActionId() const { return m_nActionId; }
    const std::string& GetGraphic() const { return m_strGraphic; }
    int32_t GetPriority() const { return m_nPriority; }
    const std::string& GetTitle() const { return m_strTitle; }
    int32_t GetFType() const { return m_nFType; }

private:
    // A quest line: "Quest ", the ID, the message and a line feed.
    void Line(std::string& strErrors, const char* szMessage) const;

    bool m_bDepre = false;
    int32_t m_nParentID = 0;
    std::string m_strName;
    std::string m_strDesc;
    int32_t m_nCState = 1;
    int32_t m_nType = -1;
    int32_t m_nCatId = 0;
    TPrecondition m_precond;
    TRewards m_rewards;
    TRequisites m_requisites;
    int32_t m_nActionId = 0;
    std::string m_strGraphic;
    int32_t m_nPriority = 0;
    std::string m_strTitle;
    // -1 matches no EFamily value, so a missing family is not mistaken for an ordinary quest,
    // family 0.
    int32_t m_nFType = -1;
};
