#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "classes/common/data/CGameObjectDef.h"

#include <cjson/cJSON.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAchievementDef;
class CAlbumPrizeDef;
class CBuildingDef;
class CCardDef;
class CCardLevelsDef;
class CChallengeDef;
class CChallengeEpisodeDef;
class CCitySlotDef;
class CDailyBonusDef;
class CDailyQuestDef;
class CDuelDef;
class CHintDef;
class CLeagueDef;
class CMatchPowerMoveDef;
class CMembersLostDef;
class CProfileItemDef;
class CQuestDef;
class CQuestTutorialActionDef;
class CTaskDef;
class CTrainingStepDef;
class CFormationDef;
class CItemDef;
class CLevelDef;
class CMatchDef;
class CMatchEventDef;
class CMisteryBoxDef;
class CModifierDef;
class CPenaltyDef;
class CPlayerDef;
class CPowerupDef;
class CPrestigeDef;
class CPrestigeStepDef;
class CShopPackDef;
class CStrategyDef;
class CTeamDef;

// Owns the game's read-only design data: it reads the design files under "common/content/design/" of the
// bundle in one fixed order, creates one definition per array element, registers each by its ID in one
// registry and sorts them into the lists and maps through which the game finds them. There is one manager at
// a time (the newest one constructed); every definition lives until Clear or the manager's destruction.
class CGameContentMgr
{
public:
    template <typename T> using TDefList = std::vector<T*>;
    template <typename T> using TDefListMap = std::map<int, TDefList<T>>;
    template <typename T> using TDefMap = std::map<int, T*>;

    // How one design file was read: the definitions (or forbidden words) it gave, or skipped because its
    // class is not part of the game yet.
    struct SFileReport
    {
        std::string strFile;
        std::string strClass;
        bool bRead = false;
        int nDefinitions = 0;
        // The file was read and held a JSON array (a file of a class that is read but did not load is missing,
        // unreadable or broken); and how many of its values were refused for their type or range.
        bool bLoaded = false;
        int nRefusedValues = 0;
        // Why the file was refused ("CardLevels.json, entry 0 (ID 7001): levels: no array"); empty when it was not.
        std::string strRefusal;
    };

    // The downloaded design texts by design file name; stored as {"mapFileVersions":[[name, text], ...]}.
    struct SContentVersions : public IStorableObject
    {
        std::map<std::string, std::string> mapFileVersions;

        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        // Merges the stored pairs into the map; always true.
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
        using IStorableObject::LoadFromSnapshot;
    };

    // The content update's error when the content to load is refused (a fetch that fails gives -1).
    static constexpr int kErrorContentRefused = -2;

    CGameContentMgr();
    virtual ~CGameContentMgr();
    CGameContentMgr(const CGameContentMgr&) = delete;
    CGameContentMgr& operator=(const CGameContentMgr&) = delete;

    static CGameContentMgr* GetInstance() { return ms_pInstance; }
    // The design file names in load order.
    static std::vector<std::string> GetDesignFileNames();
    // The current manager's definition of that ID and class; null without a manager.
    template <typename T> static T* FindDef(int32_t nId)
    {
        return ms_pInstance ? ms_pInstance->GetDef<T>(nId) : nullptr;
    }

    // The current manager's task of that technology ID; null without a manager.
    static CTaskDef* FindTaskDefByTech(int32_t nTechId)
    {
        return ms_pInstance ? ms_pInstance->GetTaskDefByTech(nTechId) : nullptr;
    }

    // Clear, then set the loaded flag.
    bool Init(void* pIgnored = nullptr);
    // Deletes every owned definition and empties every list and map; downloaded texts stay.
    void Clear();
    // Reads every design file in the fixed order; expects an empty manager. A file that is no JSON array, or one
    // entry of which is no object or has a member its reader refuses, is refused: it is logged with the file, the
    // entry and the member, its reading stops there and the other files are still read.
    void LoadAll();
    // Clear (keeping the loaded flag) and LoadAll, then, unless a file was refused, the remote definition patches at
    // once when their configuration has arrived, else later.
    void ReloadAll();
    // Whether a design file of the last LoadAll was refused, and the first refusal (empty when none).
    bool HasRefusedContent() const;
    std::string GetFirstRefusal() const;
    bool IsLoaded() const { return m_bLoaded; }

    // Fetches the content versions newer than the one held (IContentSettings, IFileFetcher), one at a time,
    // keeps them in the key-value store and then loads every definition. The result is the shared failed one
    // while an update is pending, and fails with kErrorContentRefused when the content to load is refused. A version
    // is taken whole or not at all: one that is no JSON, or has a design file that is refused or adds a check line
    // that the content held before does not have, changes nothing and ends the fetching; the definitions load from
    // the content held and the version is fetched again at the next start. Downloaded texts kept on the device that
    // are refused are dropped, and the shipped content is loaded.
    CKeloLatentResult* BeginContentUpdate();
    [[nodiscard]] bool RestoreContentVersions(SContentVersions& versions);
    void SaveContentVersions(const SContentVersions& versions);
    int32_t GetCurrentContentVersion() const { return m_nCurrentContentVersion; }
    CKeloLatentResult& GetContentUpdateResult() { return m_updateResult; }

    // The folder holding the bundle's "common/" (the game's --data folder).
    void SetBundleDir(const std::filesystem::path& bundleDir) { m_bundleDir = bundleDir; }
    const std::filesystem::path& GetBundleDir() const { return m_bundleDir; }
    // A downloaded design text replaces the bundle's file of that name.
    void SetDownloadedDesignText(const std::string& strName, const std::string& strText);
    const std::map<std::string, std::string>& GetDownloadedDesignTexts() const
    {
        return m_contentVersions.mapFileVersions;
    }
    // The downloaded text of a design file, else the bundle's file read and descrambled (empty when missing).
    std::string GetDesignFileText(const std::string& strName) const;
    [[nodiscard]] bool ReadScrambledFile(const std::string& strPath, std::string& strOut) const;

    // Enters the definition under its ID and takes ownership of it. When the ID is taken the first definition
    // stays, the message box "Duplicated Definition ID ..." shows, and the result is false; the manager still
    // owns (and later frees) the rejected definition, which callers may keep in their lists.
    bool RegisterDef(CGameObjectDef* pDef);

    // How each design file of the last LoadAll was read, in load order.
    const std::vector<SFileReport>& GetLoadReport() const { return m_loadReport; }
    // Number of registered definitions.
    size_t GetDefinitionCount() const { return m_registry.size(); }

    CGameObjectDef* GetDef(int32_t nId) const;
    template <typename T> T* GetDef(int32_t nId) const { return dynamic_cast<T*>(GetDef(nId)); }

    CPlayerDef* GetPlayerDef() const { return m_pPlayerDef; }
    CMatchDef* GetMatchDef() const { return m_pMatchDef; }
    CCardLevelsDef* GetCardLevelsDef() const { return m_pCardLevelsDef; }
    CDuelDef* GetDuelDef() const { return m_pDuelDef; }
    const TDefList<CCitySlotDef>& GetCitySlotDefs() const { return m_citySlots; }
    const TDefList<CBuildingDef>& GetBuildingDefs() const { return m_buildings; }
    const TDefList<CCardDef>& GetCardDefs() const { return m_cards; }
    const TDefList<CTaskDef>& GetTaskDefs() const { return m_tasks; }
    const TDefList<CMatchPowerMoveDef>& GetPowerMoveDefs() const { return m_powerMoves; }
    const TDefList<CLeagueDef>& GetLeagueDefs() const { return m_leagues; }
    const TDefListMap<CQuestDef>& GetQuestsByParent() const { return m_questsByParent; }
    const TDefList<CQuestTutorialActionDef>& GetTutorialActionDefs() const { return m_tutorialActions; }
    const TDefList<CChallengeEpisodeDef>& GetChallengeEpisodeDefs() const { return m_episodes; }
    const TDefList<CProfileItemDef>& GetProfileItemDefs() const { return m_profileItems; }
    const TDefList<CHintDef>& GetHintDefs() const { return m_hints; }
    const TDefList<CAlbumPrizeDef>& GetAlbumPrizeDefs() const { return m_albumPrizes; }
    const TDefListMap<CHintDef>& GetHintsByType() const { return m_hintsByType; }
    const TDefListMap<CCardDef>& GetCardDefsByType() const { return m_cardsByType; }
    // Indexed by file position; the training task addresses the steps by the number of trainings done.
    size_t GetTrainingStepCount() const { return m_trainingSteps.size(); }
    // Null beyond the last step (no further training).
    CTrainingStepDef* GetTrainingStepDef(size_t nIndex) const;
    size_t GetMembersLostCount() const { return m_membersLost.size(); }
    const TDefList<CMatchEventDef>& GetMatchEventDefs() const { return m_matchEvents; }
    const TDefList<CItemDef>& GetItemDefs() const { return m_items; }
    const TDefList<CStrategyDef>& GetStrategyDefs() const { return m_strategies; }
    const TDefList<CFormationDef>& GetFormationDefs() const { return m_formations; }
    const TDefList<CPrestigeDef>& GetPrestigeDefs() const { return m_prestiges; }
    const TDefList<CPrestigeStepDef>& GetPrestigeStepDefs() const { return m_prestigeSteps; }
    // Indexed by day - 1; a day that no definition names is null.
    const TDefList<CDailyBonusDef>& GetDailyBonusDefs() const { return m_dailyBonuses; }
    // Indexed by file position.
    const TDefList<CShopPackDef>& GetShopPackDefs() const { return m_shopPacks; }
    const TDefList<CShopPackDef>& GetAppStoreShopPacks() const { return m_appStorePacks; }
    const TDefList<CShopPackDef>& GetGooglePlayShopPacks() const { return m_googlePlayPacks; }
    const TDefMap<CLevelDef>& GetLevelDefs() const { return m_levelsByLvl; }
    const TDefListMap<CModifierDef>& GetModifierDefsByAmbit() const { return m_modifiersByAmbit; }
    const TDefListMap<CMisteryBoxDef>& GetMisteryBoxesByTier() const { return m_misteryBoxesByTier; }
    // Two-character beginning -> the forbidden words that begin so.
    const std::map<std::string, std::vector<std::string>>& GetForbiddenWords() const { return m_forbiddenWords; }

    // The definition for a 0-based day: beyond the list the last dailyBonusBuckets x 5 entries repeat.
    CDailyBonusDef* GetDailyBonusDef(int nIndex) const;
    CModifierDef* GetModifierDef(int32_t nId) const;
    const TDefList<CMatchEventDef>& GetMatchEventDefsByCategory(int nCategory) const;
    CMatchEventDef* FindMatchEventDefByType(int nType) const;
    CPenaltyDef* GetPenaltyDef(int nType) const;
    // Shop packs first, in load order.
    const TDefList<CShopPackDef>& GetShopPacksByCategory(int nCategory) const;
    CShopPackDef* FindShopPackForItem(const CGameObjectDef* pDef) const;
    CShopPackDef* FindShopPackByObjectId(int32_t nId) const;
    CShopPackDef* FindShopPackByProductId(const std::string& strProductId) const;
    const TDefList<CPowerupDef>& GetPowerupsByModifier(const CModifierDef* pModifier) const;
    TDefList<CModifierDef> GetModifierDefsByAmbits(const std::vector<int>& ambits) const;
    // The ambits 0 to 8, ascending, of which some modifier names the building.
    std::vector<int> GetModifierAmbitsForBuilding(int32_t nBuildingId) const;
    CLevelDef* GetLevelDef(int nLevel) const;
    CStrategyDef* GetStrategyDef(int nType) const;
    // The closest entry met by a bisection by "wtQuality" that stops at the first step not strictly closer.
    CPrestigeDef* GetPrestigeDef(int nQuality) const;
    // The last step whose "qualityDiff" is at most the difference; the first step when none is.
    CPrestigeStepDef* GetPrestigeStepDef(int nQualityDiff) const;
    const TDefList<CTeamDef>& GetTeamDefsByCategory(int nCategory) const;
    const TDefListMap<CTeamDef>& GetTeamDefLists() const { return m_teamsByCategory; }
    TDefList<CMisteryBoxDef> GetMisteryBoxesByType(int nType) const;
    const TDefList<CTaskDef>& GetTaskDefsByType(int nType) const;
    const TDefList<CTaskDef>& GetTaskDefsByBuilding(int32_t nBuildingId) const;
    // The task of a technology ID; tasks without a technology are filed under -1 (the last one wins).
    CTaskDef* GetTaskDefByTech(int32_t nTechId) const;
    TDefList<CTaskDef> GetTypeSevenTaskDefsByCardCategory(int nCardCategory) const;
    TDefList<CTaskDef> GetTaskDefsOfBuildingAndType(int32_t nBuildingId, int nType) const;
    const TDefList<CCardDef>& GetCardDefsByCategory(int nCategory) const;
    CLeagueDef* GetLeagueDef(int32_t nId) const;
    // The league with the greatest "leaguePoints" not above the points (the first on a tie); null when none.
    CLeagueDef* GetLeagueDefForPoints(int nPoints) const;
    const TDefList<CTeamDef>& GetTeamDefsForLeagueType(int nLeagueType) const
    {
        return GetTeamDefsByCategory(nLeagueType);
    }
    // The first supporters-lost table of the league type, or null.
    CMembersLostDef* GetMembersLostDef(int nType) const;
    CChallengeEpisodeDef* GetChallengeEpisodeByOrder(int nOrder) const;
    TDefList<CChallengeDef> GetChallengesByParent(int32_t nParentId) const;
    TDefList<CChallengeDef> GetChallengesOfEpisode(int32_t nEpisodeId) const;
    TDefList<CDailyQuestDef> GetDailyQuestsByTier(int nTier) const;
    TDefList<CDailyQuestDef> GetDailyQuestDefsByTier(int nTier) const { return GetDailyQuestsByTier(nTier); }
    TDefList<CAchievementDef> GetAchievementsByCategory(int nCategory) const;
    const TDefList<CQuestDef>& GetQuestsOfParent(int32_t nParentId) const;
    // Debug team editor: the teams by category become exactly the given teams, each replacing the registry
    // entry of its ID. The manager takes ownership of them and keeps replaced definitions until Clear.
    void ReplaceTeamDefs(const std::map<int32_t, CTeamDef*>& teams);

private:
    using TReader = int (CGameContentMgr::*)(const cJSON* pArray);
    struct SDesignFile
    {
        const char* szFile;
        const char* szClass;
        TReader pReader;
    };
    static const SDesignFile ms_designFiles[];

    // What loading the bundle with some downloaded texts gives: the first refusal and every check line.
    struct SValidation
    {
        std::string strRefusal;
        std::multiset<std::string> checkLines;
    };

    void LoadFile(const SDesignFile& file);
    void DownloadNextContent();
    void OnContentDownloaded(CKeloLatentResult* pResult);
    // Merges one version file into the downloaded texts; false when it is refused (nothing of it is kept).
    [[nodiscard]] bool MergeContentFile(const std::string& strBody, int32_t nVersion);
    // Loads the definitions and completes the update.
    void FinishContentUpdate();
    // Whether a refused file of the last LoadAll came from a downloaded text.
    bool RefusesDownloadedText() const;
    // Forgets the downloaded texts, here and on the device: counting starts again at the build's content.
    void DropDownloadedContent();
    SValidation ValidateTexts(const std::map<std::string, std::string>& texts) const;
    // Reads one entry of the file being read (a JSON object) inside a refusal scope; false, with the refusal
    // logged and kept for the file, when it is no object or its reader refused a member.
    template <typename Fn> bool ReadEntry(const cJSON* pElement, int nIndex, Fn load);
    // Creates and loads one T per entry of the array, up to the first refused one, and hands each to the callback
    // with its file position; the number handed.
    template <typename T, typename Fn> int LoadEntries(const cJSON* pArray, Fn onLoaded);
    // Registers each definition LoadEntries gives and hands it to the callback with its file position.
    template <typename T, typename Fn> int ReadDefs(const cJSON* pArray, Fn onDef);
    template <typename T> int ReadSingleDef(const cJSON* pArray, T*& pMember);
    void KeepOrphan(CGameObjectDef* pDef);

    int ReadPlayerDefs(const cJSON* pArray);
    int ReadMatchDefs(const cJSON* pArray);
    int ReadMatchEventDefs(const cJSON* pArray);
    int ReadItemDefs(const cJSON* pArray);
    int ReadShopPackDefs(const cJSON* pArray);
    int ReadModifierDefs(const cJSON* pArray);
    int ReadPowerupDefs(const cJSON* pArray);
    int ReadDeckDefs(const cJSON* pArray);
    int ReadLevelDefs(const cJSON* pArray);
    int ReadStrategyDefs(const cJSON* pArray);
    int ReadFormationDefs(const cJSON* pArray);
    int ReadPenaltyDefs(const cJSON* pArray);
    int ReadPrestigeDefs(const cJSON* pArray);
    int ReadPrestigeStepDefs(const cJSON* pArray);
    int ReadTeamDefs(const cJSON* pArray);
    int ReadMisteryBoxDefs(const cJSON* pArray);
    int ReadDailyBonusDefs(const cJSON* pArray);
    int ReadProfanity(const cJSON* pArray);
    int ReadCardLevels(const cJSON* pArray);
    int ReadCitySlotDefs(const cJSON* pArray);
    int ReadBuildingDefs(const cJSON* pArray);
    int ReadTaskDefs(const cJSON* pArray);
    int ReadCardDefs(const cJSON* pArray);
    int ReadPowerMoveDefs(const cJSON* pArray);
    int ReadTrainingStepDefs(const cJSON* pArray);
    int ReadEnvelopeDefs(const cJSON* pArray);
    int ReadLeagueDefs(const cJSON* pArray);
    int ReadChallengeDefs(const cJSON* pArray);
    int ReadQuestDefs(const cJSON* pArray);
    int ReadDailyQuestDefs(const cJSON* pArray);
    int ReadTutorialActionDefs(const cJSON* pArray);
    int ReadProfileItemDefs(const cJSON* pArray);
    int ReadChallengeEpisodeDefs(const cJSON* pArray);
    int ReadAchievementDefs(const cJSON* pArray);
    int ReadHintDefs(const cJSON* pArray);
    int ReadAlbumPrizeDefs(const cJSON* pArray);
    int ReadSafetyBoxDefs(const cJSON* pArray);
    int ReadMembersLostDefs(const cJSON* pArray);
    int ReadEventDefs(const cJSON* pArray);
    int ReadDuelDefs(const cJSON* pArray);
    // Creates and loads one definition per object of the array without registering it, up to the first refused one.
    template <typename T> int ReadOwnedDefs(const cJSON* pArray, std::vector<std::unique_ptr<T>>& owner);

    static CGameContentMgr* ms_pInstance;

    bool m_bLoaded = false;
    std::map<int32_t, std::unique_ptr<CGameObjectDef>> m_registry;
    // Definitions rejected as duplicates or replaced in the registry; other lists may still point to them.
    std::vector<std::unique_ptr<CGameObjectDef>> m_orphans;
    SContentVersions m_contentVersions;
    CKeloLatentResult m_updateResult;
    int32_t m_nCurrentContentVersion = 0;
    std::filesystem::path m_bundleDir;
    std::vector<SFileReport> m_loadReport;
    // The design file being read, and its refusal.
    const char* m_szReadingFile = "";
    std::string m_strFileRefusal;

    CPlayerDef* m_pPlayerDef = nullptr;
    CMatchDef* m_pMatchDef = nullptr;
    CCardLevelsDef* m_pCardLevelsDef = nullptr;
    CDuelDef* m_pDuelDef = nullptr;
    TDefList<CCitySlotDef> m_citySlots;
    TDefList<CBuildingDef> m_buildings;
    TDefList<CCardDef> m_cards;
    TDefList<CTaskDef> m_tasks;
    TDefList<CMatchPowerMoveDef> m_powerMoves;
    TDefList<CLeagueDef> m_leagues;
    TDefListMap<CQuestDef> m_questsByParent;
    TDefList<CQuestTutorialActionDef> m_tutorialActions;
    TDefListMap<CTaskDef> m_tasksByType;
    TDefListMap<CTaskDef> m_tasksByBuilding;
    TDefMap<CTaskDef> m_taskByTech;
    TDefListMap<CTaskDef> m_typeSevenTasksByCardCat;
    TDefListMap<CCardDef> m_cardsByCategory;
    TDefListMap<CCardDef> m_cardsByType;
    TDefListMap<CChallengeDef> m_challengesByParent;
    TDefListMap<CChallengeDef> m_challengesByEpisode;
    TDefMap<CChallengeEpisodeDef> m_episodeByOrd;
    TDefList<CChallengeEpisodeDef> m_episodes;
    TDefList<CProfileItemDef> m_profileItems;
    TDefListMap<CAchievementDef> m_achievementsByCat;
    TDefList<CHintDef> m_hints;
    TDefList<CAlbumPrizeDef> m_albumPrizes;
    std::vector<std::unique_ptr<CMembersLostDef>> m_membersLost;
    TDefListMap<CDailyQuestDef> m_dailyQuestsByTier;
    TDefListMap<CHintDef> m_hintsByType;
    std::vector<std::unique_ptr<CTrainingStepDef>> m_trainingSteps;
    TDefList<CMatchEventDef> m_matchEvents;
    TDefList<CItemDef> m_items;
    TDefList<CStrategyDef> m_strategies;
    TDefList<CFormationDef> m_formations;
    TDefList<CPrestigeStepDef> m_prestigeSteps;
    TDefList<CPrestigeDef> m_prestiges;
    TDefMap<CLevelDef> m_levelsByLvl;
    TDefListMap<CMatchEventDef> m_matchEventsByCat;
    TDefListMap<CShopPackDef> m_shopPacksByCategory;
    TDefMap<CStrategyDef> m_strategiesByType;
    std::map<const CModifierDef*, TDefList<CPowerupDef>> m_powerupsByModifier;
    TDefListMap<CModifierDef> m_modifiersByAmbit;
    TDefMap<CModifierDef> m_modifiersById;
    TDefMap<CPenaltyDef> m_penaltiesByType;
    // The penalties of the card types 0 to 3 again, flat: a match asks for one at every skill of a player.
    std::array<CPenaltyDef*, 4> m_penaltiesOfCardTypes{};
    TDefListMap<CMisteryBoxDef> m_misteryBoxesByType;
    TDefListMap<CMisteryBoxDef> m_misteryBoxesByTier;
    TDefList<CDailyBonusDef> m_dailyBonuses;
    TDefList<CShopPackDef> m_appStorePacks;
    TDefList<CShopPackDef> m_googlePlayPacks;
    TDefListMap<CTeamDef> m_teamsByCategory;
    std::map<std::string, std::vector<std::string>> m_forbiddenWords;
    TDefList<CShopPackDef> m_shopPacks;
};
