/*
 * Loads the game's design files into typed definitions, indexes them for lookups and updates them
 * with downloaded versions. The file table drives a load: each text, downloaded or shipped, is
 * parsed and handed to its reader, which registers most definitions by id and lists them under the
 * keys the getters ask for. The registry, the orphans and two owner vectors own the definitions;
 * the other lists only point to them, until Clear. An update fetches one content version after
 * another, merges each after a trial load in a scratch manager and ends in a reload that decides
 * the shared result.
 */
#include "classes/common/data/CGameContentMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IDefinitionPatcher.h"
#include "classes/common/IFileFetcher.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CEnvelopeDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CMembersLostDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CPrestigeStepDef.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/CTrainingStepDef.h"
#include "classes/common/data/GameUtils.h"

#include <algorithm>
#include <cstdlib>

// The manager constructed last, as long as it lives. ValidateTexts lets a temporary one take this
// place and puts the former one back.
CGameContentMgr* CGameContentMgr::ms_pInstance = nullptr;

// The design files in load order.
const CGameContentMgr::SDesignFile CGameContentMgr::ms_designFiles[] = {
    {"CitySlotDefs.json", "CCitySlotDef", &CGameContentMgr::ReadCitySlotDefs},
    {"BuildingDefs.json", "CBuildingDef", &CGameContentMgr::ReadBuildingDefs},
    {"TaskDefs.json", "CTaskDef", &CGameContentMgr::ReadTaskDefs},
    {"CardDefs.json", "CCardDef", &CGameContentMgr::ReadCardDefs},
    {"PlayerDefs.json", "CPlayerDef", &CGameContentMgr::ReadPlayerDefs},
    {"MatchDefs.json", "CMatchDef", &CGameContentMgr::ReadMatchDefs},
    {"MatchEventDefs.json", "CMatchEventDef", &CGameContentMgr::ReadMatchEventDefs},
    {"MatchPowerMoveDefs.json", "CMatchPowerMoveDef", &CGameContentMgr::ReadPowerMoveDefs},
    {"ItemDefs.json", "CItemDef", &CGameContentMgr::ReadItemDefs},
    {"ShopPackDefs.json", "CShopPackDef", &CGameContentMgr::ReadShopPackDefs},
    {"ModifierDefs.json", "CModifierDef", &CGameContentMgr::ReadModifierDefs},
    {"PowerupDefs.json", "CPowerupDef", &CGameContentMgr::ReadPowerupDefs},
    {"TrainingStepDefs.json", "CTrainingStepDef", &CGameContentMgr::ReadTrainingStepDefs},
    {"DeckDefs.json", "CDeckDef", &CGameContentMgr::ReadDeckDefs},
    {"EnvelopeDefs.json", "CEnvelopeDef", &CGameContentMgr::ReadEnvelopeDefs},
    {"LevelDefs.json", "CLevelDef", &CGameContentMgr::ReadLevelDefs},
    {"StrategyDefs.json", "CStrategyDef", &CGameContentMgr::ReadStrategyDefs},
    {"FormationDefs.json", "CFormationDef", &CGameContentMgr::ReadFormationDefs},
    {"LigueDefs.json", "CLeagueDef", &CGameContentMgr::ReadLeagueDefs},
    {"PenaltyDefs.json", "CPenaltyDef", &CGameContentMgr::ReadPenaltyDefs},
    {"Challenges.json", "CChallengeDef", &CGameContentMgr::ReadChallengeDefs},
    {"Prestigue.json", "CPrestigeDef", &CGameContentMgr::ReadPrestigeDefs},
    {"PrestigueSteps.json", "CPrestigeStepDef", &CGameContentMgr::ReadPrestigeStepDefs},
    {"Quests.json", "CQuestDef", &CGameContentMgr::ReadQuestDefs},
    {"DailyQuests.json", "CDailyQuestDef", &CGameContentMgr::ReadDailyQuestDefs},
    {"TutorialActions.json", "CQuestTutorialActionDef", &CGameContentMgr::ReadTutorialActionDefs},
    {"ProfileItems.json", "CProfileItemDef", &CGameContentMgr::ReadProfileItemDefs},
    {"ChallengesEp.json", "CChallengeEpisodeDef", &CGameContentMgr::ReadChallengeEpisodeDefs},
    {"teams.json", "CTeamDef", &CGameContentMgr::ReadTeamDefs},
    {"mBoxes.json", "CMisteryBoxDef", &CGameContentMgr::ReadMisteryBoxDefs},
    {"Achiev.json", "CAchievementDef", &CGameContentMgr::ReadAchievementDefs},
    {"Hints.json", "CHintDef", &CGameContentMgr::ReadHintDefs},
    {"AlbumPrizes.json", "CAlbumPrizeDef", &CGameContentMgr::ReadAlbumPrizeDefs},
    {"SafetyBoxes.json", "CSafetyBoxDef", &CGameContentMgr::ReadSafetyBoxDefs},
    {"DailyBonus.json", "CDailyBonusDef", &CGameContentMgr::ReadDailyBonusDefs},
    {"MembersLost.json", "CMembersLostDef", &CGameContentMgr::ReadMembersLostDefs},
    {"Profanity.json", "forbidden words", &CGameContentMgr::ReadProfanity},
    {"Events.json", "CEventDef", &CGameContentMgr::ReadEventDefs},
    {"Duels.json", "CDuelDef", &CGameContentMgr::ReadDuelDefs},
    {"CardLevels.json", "CCardLevelsDef", &CGameContentMgr::ReadCardLevels},
};

namespace
{
const char* const kDesignFolder = "common/content/design/";

// Looks up with find, because operator[] would insert an empty list and cannot run on a const map.
// A missing key gives one shared empty list, so the getters can return a reference without a null
// case.
template <typename T> const std::vector<T*>& FindList(const std::map<int, std::vector<T*>>& lists, int nKey)
{
    static const std::vector<T*> s_empty;
    const auto it = lists.find(nKey);
    return it != lists.end() ? it->second : s_empty;
}

template <typename T> T* FindOne(const std::map<int, T*>& defs, int nKey)
{
    const auto it = defs.find(nKey);
    return it != defs.end() ? it->second : nullptr;
}
} // namespace

// Constructing a manager makes it the current one at once, even beside a living one. ValidateTexts
// relies on this.
CGameContentMgr::CGameContentMgr()
{
    ms_pInstance = this;
}

CGameContentMgr::~CGameContentMgr()
{
    Clear();
    // The pointer is dropped only if it still names this manager, so destroying an older manager
    // does not unset a newer one.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

// The names are taken from the load table itself, so a file added there shows up here, in load
// order, without a second list to keep.
std::vector<std::string> CGameContentMgr::GetDesignFileNames()
{
    std::vector<std::string> names;
    for (const SDesignFile& file : ms_designFiles)
        names.emplace_back(file.szFile);
    return names;
}

// Only empties the manager and marks it as initialised. No design file is read here; LoadAll or
// ReloadAll does that.
bool CGameContentMgr::Init(void* /*pIgnored*/)
{
    Clear();
    m_bLoaded = true;
    return true;
}

// Empties the lists and raw pointers first and the registry and orphans, which delete the
// definitions, after them, so that no list here points to a deleted object in between. A new list
// of raw pointers must be cleared here too, or it would dangle after a reload. Pointers and list
// references that callers took from the getters end here as well. The downloaded texts and the
// bundle folder are left alone, which lets ReloadAll build the same content again.
void CGameContentMgr::Clear()
{
    m_pPlayerDef = nullptr;
    m_pMatchDef = nullptr;
    m_pCardLevelsDef = nullptr;
    m_pDuelDef = nullptr;
    m_citySlots.clear();
    m_buildings.clear();
    m_cards.clear();
    m_tasks.clear();
    m_powerMoves.clear();
    m_leagues.clear();
    m_questsByParent.clear();
    m_tutorialActions.clear();
    m_tasksByType.clear();
    m_tasksByBuilding.clear();
    m_taskByTech.clear();
    m_typeSevenTasksByCardCat.clear();
    m_cardsByCategory.clear();
    m_cardsByType.clear();
    m_challengesByParent.clear();
    m_challengesByEpisode.clear();
    m_episodeByOrd.clear();
    m_episodes.clear();
    m_profileItems.clear();
    m_achievementsByCat.clear();
    m_hints.clear();
    m_albumPrizes.clear();
    m_membersLost.clear();
    m_dailyQuestsByTier.clear();
    m_hintsByType.clear();
    m_trainingSteps.clear();
    m_matchEvents.clear();
    m_items.clear();
    m_strategies.clear();
    m_formations.clear();
    m_prestigeSteps.clear();
    m_prestiges.clear();
    m_levelsByLvl.clear();
    m_matchEventsByCat.clear();
    m_shopPacksByCategory.clear();
    m_strategiesByType.clear();
    m_powerupsByModifier.clear();
    m_modifiersByAmbit.clear();
    m_modifiersById.clear();
    m_penaltiesByType.clear();
    // The array has a fixed size, so it is filled with null instead of being cleared;
    // GetPenaltyDef hands out its entries directly.
    m_penaltiesOfCardTypes.fill(nullptr);
    m_misteryBoxesByType.clear();
    m_misteryBoxesByTier.clear();
    m_dailyBonuses.clear();
    m_appStorePacks.clear();
    m_googlePlayPacks.clear();
    m_teamsByCategory.clear();
    m_forbiddenWords.clear();
    m_shopPacks.clear();
    m_loadReport.clear();
    m_registry.clear();
    m_orphans.clear();
    m_bLoaded = false;
}

// Adds to what is already held and clears only the report, so it expects an empty manager, as
// ReloadAll provides it. A refused file does not stop the loop: the files after it are still read,
// and each table entry leaves one report.
void CGameContentMgr::LoadAll()
{
    m_loadReport.clear();
    for (const SDesignFile& file : ms_designFiles)
        LoadFile(file);
}

void CGameContentMgr::ReloadAll()
{
    // A reload starts from an empty manager, so a second load does not register every definition twice; the
    // manager stays as initialised as it was (only Clear of its own ends that).
    const bool bLoaded = m_bLoaded;
    Clear();
    m_bLoaded = bLoaded;
    LoadAll();
    // Patches go only onto content that was accepted whole; with refused content nothing is
    // patched and no patch is marked as pending either. If the content is fine but the game config
    // is not ready, the mark leaves the patch for later.
    if (HasRefusedContent())
        return;
    IDefinitionPatcher& patcher = IDefinitionPatcher::Get();
    if (patcher.IsGameConfigReady())
        patcher.PatchDefinitions();
    else
        patcher.SetPatchPending(true);
}

// Turns one table entry into definitions and one report. The text must parse to a JSON array,
// which goes to the reader through the member pointer; the reader's count and the refusal that
// ReadEntry left in m_strFileRefusal are copied into the report. Text that does not parse gives a
// null root, fails the array test and is reported like any other text that is no array. bLoaded
// says only that the reader ran: whether the file was accepted is told by the refusal text.
void CGameContentMgr::LoadFile(const SDesignFile& file)
{
    SFileReport report;
    report.strFile = file.szFile;
    report.strClass = file.szClass;
    report.bRead = file.pReader != nullptr;
    if (file.pReader == nullptr)
    {
        g_pLogFunc("INFO", "CGameContentMgr::LoadAll(): skipped design file: %s (%s)", file.szFile, file.szClass);
        m_loadReport.push_back(report);
        return;
    }
    const std::string strText = GetDesignFileText(file.szFile);
    CJson::Ptr root = CJson::Parse(strText);
    cJSON* pRoot = root.get();
    if (cJSON_IsArray(pRoot))
    {
        // The counter of refused values runs on from file to file, so this file's share is a
        // difference: 12 before and 15 after the reader means that 3 values took their defaults.
        // Such values are logged but do not refuse the file.
        const int nRefusedBefore = CDataSnapshot::GetRefusedValueCount();
        // ReadEntry builds its message from this name. Clearing the refusal keeps the message of
        // an earlier file from being charged to this one.
        m_szReadingFile = file.szFile;
        m_strFileRefusal.clear();
        report.nDefinitions = (this->*file.pReader)(pRoot);
        report.bLoaded = true;
        report.strRefusal = m_strFileRefusal;
        report.nRefusedValues = CDataSnapshot::GetRefusedValueCount() - nRefusedBefore;
        if (report.nRefusedValues > 0)
            g_pLogFunc("ERROR",
                       "CGameContentMgr::LoadAll(): design file %s: %d values of a wrong type or out of range "
                       "took their defaults",
                       file.szFile, report.nRefusedValues);
    }
    else
    {
        g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): design file is no JSON array: %s", file.szFile);
        report.strRefusal = std::string(file.szFile) + ": no JSON array";
    }
    m_loadReport.push_back(report);
}

// An empty refusal text stands for an accepted file, so an empty report, as before the first load,
// counts as not refused.
bool CGameContentMgr::HasRefusedContent() const
{
    return !GetFirstRefusal().empty();
}

std::string CGameContentMgr::GetFirstRefusal() const
{
    for (const SFileReport& report : m_loadReport)
        if (!report.strRefusal.empty())
            return report.strRefusal;
    return std::string();
}

// Only stores the text. It takes effect at the next load, where GetDesignFileText prefers it to
// the shipped file; it is neither checked nor saved to the device here.
void CGameContentMgr::SetDownloadedDesignText(const std::string& strName, const std::string& strText)
{
    m_contentVersions.mapFileVersions[strName] = strText;
}

// A downloaded text wins over the shipped file of the same name. It is returned as stored, because
// it is kept as plain JSON; only the shipped file goes through the decryption in
// ReadScrambledFile.
std::string CGameContentMgr::GetDesignFileText(const std::string& strName) const
{
    const auto it = m_contentVersions.mapFileVersions.find(strName);
    if (it != m_contentVersions.mapFileVersions.end())
        return it->second;
    std::string strText;
    // A missing file has been reported by the read; its empty text then adds no definitions.
    (void)ReadScrambledFile((m_bundleDir / kDesignFolder / strName).string(), strText);
    return strText;
}

// The result tells only whether the file could be read. The decryption runs in both cases and
// reports nothing here, so wrong content shows up later, in LoadFile, as text that is no JSON
// array.
bool CGameContentMgr::ReadScrambledFile(const std::string& strPath, std::string& strOut) const
{
    std::string strRead;
    const bool bRead = GameUtils::ReadFile(strPath, strRead);
    DecryptString(strRead, strOut);
    return bRead;
}

// Takes ownership of any definition that is not null, whatever it returns: a new id goes to the
// registry, a second definition with a taken id goes to the orphans. The first one under an id
// stays the one that GetDef finds, and the clash is logged and shown in a message box. Callers can
// therefore go on using the pointer after a false, as ReadDefs does.
bool CGameContentMgr::RegisterDef(CGameObjectDef* pDef)
{
    if (pDef == nullptr)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::RegisterDef(): no definition");
        return false;
    }
    auto [it, bInserted] = m_registry.try_emplace(pDef->GetID());
    if (bInserted)
    {
        it->second.reset(pDef);
        return true;
    }
    // Registering the same object twice must not reach KeepOrphan: the registry and the orphan
    // list would then both delete it.
    if (it->second.get() == pDef)
        return false;
    const std::string strMessage = "Duplicated Definition ID " + std::to_string(pDef->GetID()) +
                                   " for objects: " + pDef->GetLabel() + "," + it->second->GetLabel();
    g_pLogFunc("ERROR", "CGameContentMgr::RegisterDef(): duplicated ID: %s", strMessage.c_str());
    IGameMessageBox::Get().Show(strMessage, "Error");
    KeepOrphan(pDef);
    return false;
}

// Owns a definition that has no place in the registry. It has to live until Clear, since the lists
// by category, type and the like may point to it.
void CGameContentMgr::KeepOrphan(CGameObjectDef* pDef)
{
    m_orphans.emplace_back(pDef);
}

// Runs load for one element and decides whether the element is accepted. The refusal scope is
// opened before load and asked after it; what the definition's own Load returns is not consulted.
// An element that is no object is refused without running load. The message names the file, the
// index counted from 0 and, if it is a number, the id, for example "LevelDefs.json, entry 3 (ID
// 1204)" followed by the reason.
template <typename Fn> bool CGameContentMgr::ReadEntry(const cJSON* pElement, int nIndex, Fn load)
{
    std::string strRefusal = "no JSON object";
    if (cJSON_IsObject(pElement))
    {
        const CDefJson::CRefusalScope scope(pElement);
        load();
        if (!scope.HasRefusal())
            return true;
        strRefusal = scope.GetRefusal();
    }
    const cJSON* pId = cJSON_IsObject(pElement) ? CJson::FindMember(pElement, "ID") : nullptr;
    const std::string strId = CJson::IsNumber(pId) ? " (ID " + std::to_string(pId->valueint) + ")" : std::string();
    m_strFileRefusal = std::string(m_szReadingFile) + ", entry " + std::to_string(nIndex) + strId + ": " + strRefusal;
    g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): design file refused: %s", m_strFileRefusal.c_str());
    return false;
}

// Makes one T per array element and passes each accepted one on with its index. The result is the
// number accepted: if the third of five entries is refused, the callback has seen the indexes 0
// and 1 and the result is 2. Those two stay where the callback put them, the refused object is
// deleted by its unique_ptr, and the refusal in the report is what marks the file as unusable.
template <typename T, typename Fn> int CGameContentMgr::LoadEntries(const cJSON* pArray, Fn onLoaded)
{
    int nIndex = 0;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pArray)
    {
        // A refused entry ends the file: it is refused whole.
        auto pDef = std::make_unique<T>();
        if (!ReadEntry(pElement, nIndex, [&pDef, pElement] { (void)pDef->Load(pElement); }))
            break;
        onLoaded(std::move(pDef), nIndex++);
    }
    return nIndex;
}

// The reader for registered definitions: ownership goes to the registry or the orphans first, then
// onDef sorts the raw pointer into the lists. The callback runs even if the id was a duplicate, so
// such a definition is in the lists although GetDef answers the first one with that id.
template <typename T, typename Fn> int CGameContentMgr::ReadDefs(const cJSON* pArray, Fn onDef)
{
    return LoadEntries<T>(pArray,
                          [this, &onDef](std::unique_ptr<T> pDef, int nIndex)
                          {
                              T* pRead = pDef.release();
                              (void)RegisterDef(pRead);
                              onDef(pRead, nIndex);
                          });
}

// For files of which only the first element counts. An empty array returns 0 without a refusal and
// leaves the member as it was, which is null after Clear, so code that uses the member has to
// allow for null, as GetDailyBonusDef does.
template <typename T> int CGameContentMgr::ReadSingleDef(const cJSON* pArray, T*& pMember)
{
    const cJSON* pFirst = cJSON_GetArrayItem(pArray, 0);
    auto pDef = std::make_unique<T>();
    if (pFirst == nullptr || !ReadEntry(pFirst, 0, [&pDef, pFirst] { (void)pDef->Load(pFirst); }))
        return 0;
    pMember = pDef.release();
    (void)RegisterDef(pMember);
    return 1;
}

int CGameContentMgr::ReadPlayerDefs(const cJSON* pArray)
{
    return ReadSingleDef(pArray, m_pPlayerDef);
}

int CGameContentMgr::ReadMatchDefs(const cJSON* pArray)
{
    return ReadSingleDef(pArray, m_pMatchDef);
}

int CGameContentMgr::ReadCardLevels(const cJSON* pArray)
{
    return ReadSingleDef(pArray, m_pCardLevelsDef);
}

int CGameContentMgr::ReadMatchEventDefs(const cJSON* pArray)
{
    return ReadDefs<CMatchEventDef>(pArray,
                                    [this](CMatchEventDef* pDef, int)
                                    {
                                        m_matchEvents.push_back(pDef);
                                        m_matchEventsByCat[pDef->GetCat()].push_back(pDef);
                                    });
}

int CGameContentMgr::ReadItemDefs(const cJSON* pArray)
{
    return ReadDefs<CItemDef>(pArray, [this](CItemDef* pDef, int) { m_items.push_back(pDef); });
}

int CGameContentMgr::ReadShopPackDefs(const cJSON* pArray)
{
    // One slot per array entry is made beforehand, so a pack's place in the list equals its place
    // in the file. If an entry is refused, the slots from it on stay null, which is why the
    // searches over m_shopPacks test for null.
    m_shopPacks.assign(static_cast<size_t>(cJSON_GetArraySize(pArray)), nullptr);
    return ReadDefs<CShopPackDef>(pArray,
                                  [this](CShopPackDef* pDef, int nIndex)
                                  {
                                      m_shopPacks[static_cast<size_t>(nIndex)] = pDef;
                                      m_shopPacksByCategory[pDef->GetCategory()].push_back(pDef);
                                      // A pack without a product id for a store stays out of that
                                      // store's list; a pack with both ids is in both lists.
                                      if (!pDef->GetProductIdiTunes().empty())
                                          m_appStorePacks.push_back(pDef);
                                      if (!pDef->GetProductIfGooglePlay().empty())
                                          m_googlePlayPacks.push_back(pDef);
                                  });
}

int CGameContentMgr::ReadModifierDefs(const cJSON* pArray)
{
    return ReadDefs<CModifierDef>(pArray,
                                  [this](CModifierDef* pDef, int)
                                  {
                                      m_modifiersById[pDef->GetID()] = pDef;
                                      m_modifiersByAmbit[pDef->GetAmbit()].push_back(pDef);
                                  });
}

// Groups the powerups under the modifier object, not under its id, so the modifiers must be
// registered by now. The load table has ModifierDefs.json ahead of PowerupDefs.json; with the
// order reversed the lookup here would not find them, and GetPowerupsByModifier would come back
// empty.
int CGameContentMgr::ReadPowerupDefs(const cJSON* pArray)
{
    return ReadDefs<CPowerupDef>(pArray, [this](CPowerupDef* pDef, int)
                                 { m_powerupsByModifier[GetDef<CModifierDef>(pDef->GetModifier())].push_back(pDef); });
}

// Decks get no list of their own: registering them is enough to reach them by id through GetDef.
int CGameContentMgr::ReadDeckDefs(const cJSON* pArray)
{
    return ReadDefs<CDeckDef>(pArray, [](CDeckDef*, int) {});
}

// If two definitions name the same level, the map keeps the later one, while both stay owned by
// the manager.
int CGameContentMgr::ReadLevelDefs(const cJSON* pArray)
{
    return ReadDefs<CLevelDef>(pArray, [this](CLevelDef* pDef, int) { m_levelsByLvl[pDef->GetLevel()] = pDef; });
}

int CGameContentMgr::ReadStrategyDefs(const cJSON* pArray)
{
    return ReadDefs<CStrategyDef>(pArray,
                                  [this](CStrategyDef* pDef, int)
                                  {
                                      m_strategies.push_back(pDef);
                                      // The list above keeps each strategy in file order, the map
                                      // only the last one read of a type.
                                      m_strategiesByType[pDef->GetType()] = pDef;
                                  });
}

int CGameContentMgr::ReadFormationDefs(const cJSON* pArray)
{
    return ReadDefs<CFormationDef>(pArray, [this](CFormationDef* pDef, int) { m_formations.push_back(pDef); });
}

int CGameContentMgr::ReadPenaltyDefs(const cJSON* pArray)
{
    return ReadDefs<CPenaltyDef>(pArray,
                                 [this](CPenaltyDef* pDef, int)
                                 {
                                     m_penaltiesByType[pDef->GetType()] = pDef;
                                     // The type is design data, so it is tested before it is used
                                     // as an array index. A type outside the range is still found
                                     // through the map.
                                     if (pDef->GetType() >= 0 && pDef->GetType() < CCardDef::kPositionCount)
                                         m_penaltiesOfCardTypes[static_cast<size_t>(pDef->GetType())] = pDef;
                                 });
}

int CGameContentMgr::ReadPrestigeDefs(const cJSON* pArray)
{
    const int nCount = ReadDefs<CPrestigeDef>(pArray, [this](CPrestigeDef* pDef, int) { m_prestiges.push_back(pDef); });
    // GetPrestigeDef halves this list by quality, so it must be ascending. The stable sort leaves
    // entries of equal quality in file order.
    std::stable_sort(m_prestiges.begin(), m_prestiges.end(),
                     [](const CPrestigeDef* pA, const CPrestigeDef* pB)
                     { return pA->GetWtQuality() < pB->GetWtQuality(); });
    return nCount;
}

int CGameContentMgr::ReadPrestigeStepDefs(const cJSON* pArray)
{
    const int nCount =
        ReadDefs<CPrestigeStepDef>(pArray, [this](CPrestigeStepDef* pDef, int) { m_prestigeSteps.push_back(pDef); });
    // GetPrestigeStepDef stops at the first step above the value asked for, which works only on an
    // ascending list.
    std::stable_sort(m_prestigeSteps.begin(), m_prestigeSteps.end(),
                     [](const CPrestigeStepDef* pA, const CPrestigeStepDef* pB)
                     { return pA->GetQualityDiff() < pB->GetQualityDiff(); });
    return nCount;
}

int CGameContentMgr::ReadTeamDefs(const cJSON* pArray)
{
    return ReadDefs<CTeamDef>(pArray,
                              [this](CTeamDef* pDef, int) { m_teamsByCategory[pDef->GetCategory()].push_back(pDef); });
}

int CGameContentMgr::ReadMisteryBoxDefs(const cJSON* pArray)
{
    return ReadDefs<CMisteryBoxDef>(pArray,
                                    [this](CMisteryBoxDef* pDef, int)
                                    {
                                        m_misteryBoxesByType[pDef->GetType()].push_back(pDef);
                                        m_misteryBoxesByTier[pDef->GetTier()].push_back(pDef);
                                    });
}

int CGameContentMgr::ReadDailyBonusDefs(const cJSON* pArray)
{
    // The list is filled by day, not by place in the file: the bonus of day 3 lands at index 2
    // wherever it stands. A day that no entry names stays null, and of two entries for one day the
    // later one stays in the list.
    m_dailyBonuses.assign(static_cast<size_t>(cJSON_GetArraySize(pArray)), nullptr);
    return ReadDefs<CDailyBonusDef>(
        pArray,
        [this](CDailyBonusDef* pDef, int)
        {
            // The day is design data: one outside 1 to the list's length is kept out of the list.
            const int32_t nDay = pDef->GetDay();
            // The test for less than 1 comes before the cast, which would turn a negative day into
            // a huge number. A bonus that is kept out of the list is still registered by its id.
            if (nDay < 1 || static_cast<size_t>(nDay) > m_dailyBonuses.size())
            {
                g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): daily bonus %d has day %d outside 1 to %zu",
                           pDef->GetID(), nDay, m_dailyBonuses.size());
                return;
            }
            m_dailyBonuses[static_cast<size_t>(nDay - 1)] = pDef;
        });
}

// The entries hold word lists and no definitions, so the result counts words, not entries. The
// words of an entry are gathered apart and added only after ReadEntry has accepted it, so a
// refused entry adds none of its words.
int CGameContentMgr::ReadProfanity(const cJSON* pArray)
{
    int nWords = 0;
    int nIndex = 0;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pArray)
    {
        std::vector<std::string> words;
        const bool bRead = ReadEntry(pElement, nIndex++,
                                     [pElement, &words]
                                     {
                                         const CDefJson::CObject reader = CDefJson::Object(pElement);
                                         std::string strLanguage;
                                         reader.LoadProperty("lang", strLanguage, "");
                                         const CDefJson::CArray list = CDefJson::RequireArray(reader, "words");
                                         for (int i = 0; i < CDefJson::LengthOf(list); ++i)
                                             words.push_back(CDefJson::TextAt(list, i));
                                     });
        if (!bRead)
            break;
        // Words are grouped by their first two bytes, so a search can go straight to the group
        // that starts alike: "banana" goes under "ba". A word of a single byte is its own key.
        for (const std::string& strWord : words)
            m_forbiddenWords[strWord.substr(0, 2)].push_back(strWord);
        nWords += static_cast<int>(words.size());
    }
    return nWords;
}

// The reader for definitions that are not registered: the vector owns them at their place in the
// file, and GetDef does not find them. The slots from a refused entry on stay null, so code that
// walks such a vector has to test each slot.
template <typename T> int CGameContentMgr::ReadOwnedDefs(const cJSON* pArray, std::vector<std::unique_ptr<T>>& owner)
{
    owner.clear();
    owner.resize(static_cast<size_t>(cJSON_GetArraySize(pArray)));
    return LoadEntries<T>(pArray, [&owner](std::unique_ptr<T> pDef, int nIndex)
                          { owner[static_cast<size_t>(nIndex)] = std::move(pDef); });
}

int CGameContentMgr::ReadCitySlotDefs(const cJSON* pArray)
{
    return ReadDefs<CCitySlotDef>(pArray, [this](CCitySlotDef* pDef, int) { m_citySlots.push_back(pDef); });
}

int CGameContentMgr::ReadBuildingDefs(const cJSON* pArray)
{
    return ReadDefs<CBuildingDef>(pArray, [this](CBuildingDef* pDef, int) { m_buildings.push_back(pDef); });
}

// Files each task under its building, its type and its tech. Several tasks can share a building or
// a type, but the tech map holds one task per tech id, so the last one read wins. Tasks of type 7
// get an extra list by card category, which GetTypeSevenTaskDefsByCardCategory returns.
int CGameContentMgr::ReadTaskDefs(const cJSON* pArray)
{
    return ReadDefs<CTaskDef>(pArray,
                              [this](CTaskDef* pDef, int)
                              {
                                  m_tasks.push_back(pDef);
                                  m_tasksByBuilding[pDef->GetBuildingID()].push_back(pDef);
                                  m_tasksByType[pDef->GetType()].push_back(pDef);
                                  m_taskByTech[pDef->GetTechID()] = pDef;
                                  if (pDef->GetType() == 7)
                                      m_typeSevenTasksByCardCat[pDef->GetCardCat()].push_back(pDef);
                              });
}

int CGameContentMgr::ReadCardDefs(const cJSON* pArray)
{
    const int nCount = ReadDefs<CCardDef>(pArray,
                                          [this](CCardDef* pDef, int)
                                          {
                                              m_cards.push_back(pDef);
                                              m_cardsByCategory[pDef->GetCategory()].push_back(pDef);
                                              m_cardsByType[pDef->GetType()].push_back(pDef);
                                          });
    // Sorted once, after the whole file is read, and only for the types 0 to 3; the category lists
    // keep file order. For a type without cards operator[] creates an empty list, on which the
    // sort does nothing. Cards of equal total skill may end up in either order, since std::sort is
    // not stable.
    for (int nType = 0; nType <= 3; ++nType)
    {
        TDefList<CCardDef>& cards = m_cardsByType[nType];
        std::sort(cards.begin(), cards.end(),
                  [](const CCardDef* pA, const CCardDef* pB) { return pA->GetTotalSkill() < pB->GetTotalSkill(); });
    }
    return nCount;
}

int CGameContentMgr::ReadPowerMoveDefs(const cJSON* pArray)
{
    return ReadDefs<CMatchPowerMoveDef>(pArray,
                                        [this](CMatchPowerMoveDef* pDef, int) { m_powerMoves.push_back(pDef); });
}

// Training steps are addressed by their place in the file, as GetTrainingStepDef does, so the
// order of the array is part of the design data.
int CGameContentMgr::ReadTrainingStepDefs(const cJSON* pArray)
{
    return ReadOwnedDefs(pArray, m_trainingSteps);
}

int CGameContentMgr::ReadEnvelopeDefs(const cJSON* pArray)
{
    return ReadDefs<CEnvelopeDef>(pArray, [](CEnvelopeDef*, int) {});
}

int CGameContentMgr::ReadLeagueDefs(const cJSON* pArray)
{
    return ReadDefs<CLeagueDef>(pArray, [this](CLeagueDef* pDef, int) { m_leagues.push_back(pDef); });
}

int CGameContentMgr::ReadChallengeDefs(const cJSON* pArray)
{
    return ReadDefs<CChallengeDef>(pArray,
                                   [this](CChallengeDef* pDef, int)
                                   {
                                       m_challengesByParent[pDef->GetPId()].push_back(pDef);
                                       m_challengesByEpisode[pDef->GetEpId()].push_back(pDef);
                                   });
}

int CGameContentMgr::ReadQuestDefs(const cJSON* pArray)
{
    return ReadDefs<CQuestDef>(pArray,
                               [this](CQuestDef* pDef, int) { m_questsByParent[pDef->GetParentID()].push_back(pDef); });
}

int CGameContentMgr::ReadDailyQuestDefs(const cJSON* pArray)
{
    return ReadDefs<CDailyQuestDef>(pArray, [this](CDailyQuestDef* pDef, int)
                                    { m_dailyQuestsByTier[pDef->GetTier()].push_back(pDef); });
}

int CGameContentMgr::ReadTutorialActionDefs(const cJSON* pArray)
{
    return ReadDefs<CQuestTutorialActionDef>(pArray, [this](CQuestTutorialActionDef* pDef, int)
                                             { m_tutorialActions.push_back(pDef); });
}

int CGameContentMgr::ReadProfileItemDefs(const cJSON* pArray)
{
    return ReadDefs<CProfileItemDef>(pArray, [this](CProfileItemDef* pDef, int) { m_profileItems.push_back(pDef); });
}

int CGameContentMgr::ReadChallengeEpisodeDefs(const cJSON* pArray)
{
    return ReadDefs<CChallengeEpisodeDef>(pArray,
                                          [this](CChallengeEpisodeDef* pDef, int)
                                          {
                                              m_episodes.push_back(pDef);
                                              // Of two episodes with the same order number,
                                              // GetChallengeEpisodeByOrder finds the later one;
                                              // m_episodes has both.
                                              m_episodeByOrd[pDef->GetOrd()] = pDef;
                                          });
}

int CGameContentMgr::ReadAchievementDefs(const cJSON* pArray)
{
    return ReadDefs<CAchievementDef>(pArray, [this](CAchievementDef* pDef, int)
                                     { m_achievementsByCat[pDef->GetCat()].push_back(pDef); });
}

int CGameContentMgr::ReadHintDefs(const cJSON* pArray)
{
    return ReadDefs<CHintDef>(pArray,
                              [this](CHintDef* pDef, int)
                              {
                                  m_hints.push_back(pDef);
                                  m_hintsByType[pDef->GetType()].push_back(pDef);
                              });
}

int CGameContentMgr::ReadAlbumPrizeDefs(const cJSON* pArray)
{
    // A prize that cannot load (no object) refuses the file, so none after it is kept.
    return ReadDefs<CAlbumPrizeDef>(pArray, [this](CAlbumPrizeDef* pDef, int) { m_albumPrizes.push_back(pDef); });
}

// Safety boxes join the category lists of the shop packs, behind the packs, because their file
// comes later in the load table. They are not in m_shopPacks, so the searches by object id and by
// product id do not find them.
int CGameContentMgr::ReadSafetyBoxDefs(const cJSON* pArray)
{
    return ReadDefs<CSafetyBoxDef>(pArray, [this](CSafetyBoxDef* pDef, int)
                                   { m_shopPacksByCategory[pDef->GetCategory()].push_back(pDef); });
}

int CGameContentMgr::ReadMembersLostDefs(const cJSON* pArray)
{
    return ReadOwnedDefs(pArray, m_membersLost);
}

int CGameContentMgr::ReadEventDefs(const cJSON* pArray)
{
    return ReadDefs<CEventDef>(pArray, [](CEventDef*, int) {});
}

int CGameContentMgr::ReadDuelDefs(const cJSON* pArray)
{
    return ReadSingleDef(pArray, m_pDuelDef);
}

// Answers null for an unknown id. The manager keeps ownership, and the pointer is good until
// Clear. A team swapped out by ReplaceTeamDefs also lives until then, but its id then leads to its
// successor.
CGameObjectDef* CGameContentMgr::GetDef(int32_t nId) const
{
    const auto it = m_registry.find(nId);
    return it != m_registry.end() ? it->second.get() : nullptr;
}

// The index counts from 0, so day 1 is index 0. Null is possible within the list too, for a day
// that has no bonus.
CDailyBonusDef* CGameContentMgr::GetDailyBonusDef(int nIndex) const
{
    const int64_t nCount = static_cast<int64_t>(m_dailyBonuses.size());
    if (nIndex < 0)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::GetDailyBonusDef(): negative day index: %d", nIndex);
        return nullptr;
    }
    if (nIndex < nCount)
        return m_dailyBonuses[static_cast<size_t>(nIndex)];
    // Beyond the list the last buckets x 5 entries repeat; they must lie within the list.
    const int64_t nRepeat = m_pPlayerDef ? static_cast<int64_t>(m_pPlayerDef->GetDailyBonusBuckets()) * 5 : 0;
    // Without a player definition, or with no buckets, nRepeat is 0 and the modulo below would
    // divide by zero. A repeat longer than the list would make nFirstRepeated negative.
    if (nRepeat < 1 || nRepeat > nCount)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::GetDailyBonusDef(): cannot repeat %lld of %lld daily bonuses",
                   static_cast<long long>(nRepeat), static_cast<long long>(nCount));
        return nullptr;
    }
    // With 30 bonuses and 2 buckets, nRepeat is 10 and nFirstRepeated is 20: index 30 gives 20 +
    // 10 % 10 = 20, and index 37 gives 20 + 17 % 10 = 27.
    const int64_t nFirstRepeated = nCount - nRepeat;
    return m_dailyBonuses[static_cast<size_t>(nFirstRepeated + (nIndex - nFirstRepeated) % nRepeat)];
}

CModifierDef* CGameContentMgr::GetModifierDef(int32_t nId) const
{
    return FindOne(m_modifiersById, nId);
}

const CGameContentMgr::TDefList<CMatchEventDef>& CGameContentMgr::GetMatchEventDefsByCategory(int nCategory) const
{
    return FindList(m_matchEventsByCat, nCategory);
}

// Several events may share a type; the first one in file order is returned.
CMatchEventDef* CGameContentMgr::FindMatchEventDefByType(int nType) const
{
    for (CMatchEventDef* pDef : m_matchEvents)
        if (pDef->GetType() == nType)
            return pDef;
    return nullptr;
}

// The types 0 to 3 are answered from the array that ReadPenaltyDefs fills, the others from the
// map. Both give null for a type that no penalty has.
CPenaltyDef* CGameContentMgr::GetPenaltyDef(int nType) const
{
    if (nType >= 0 && nType < 4)
        return m_penaltiesOfCardTypes[static_cast<size_t>(nType)];
    return FindOne(m_penaltiesByType, nType);
}

const CGameContentMgr::TDefList<CShopPackDef>& CGameContentMgr::GetShopPacksByCategory(int nCategory) const
{
    return FindList(m_shopPacksByCategory, nCategory);
}

CShopPackDef* CGameContentMgr::FindShopPackForItem(const CGameObjectDef* pDef) const
{
    return pDef ? FindShopPackByObjectId(pDef->GetID()) : nullptr;
}

// Packs are tried in file order and the first one with this object id wins. The null test skips
// the slots that a refused file left empty.
CShopPackDef* CGameContentMgr::FindShopPackByObjectId(int32_t nId) const
{
    for (CShopPackDef* pPack : m_shopPacks)
        if (pPack != nullptr && pPack->GetObjectId() == nId)
            return pPack;
    return nullptr;
}

CShopPackDef* CGameContentMgr::FindShopPackByProductId(const std::string& strProductId) const
{
    // An empty product id would match every pack that is not sold for real money.
    if (strProductId.empty())
        return nullptr;
    for (CShopPackDef* pPack : m_shopPacks)
        if (pPack != nullptr && pPack->GetProductIdiTunes() == strProductId)
            return pPack;
    return nullptr;
}

// The pointer itself is the key, so the caller must pass the modifier object that was registered
// when the powerups were read. One kept from before a reload must not be used here.
const CGameContentMgr::TDefList<CPowerupDef>&
CGameContentMgr::GetPowerupsByModifier(const CModifierDef* pModifier) const
{
    static const TDefList<CPowerupDef> s_empty;
    const auto it = m_powerupsByModifier.find(pModifier);
    return it != m_powerupsByModifier.end() ? it->second : s_empty;
}

// Joins the lists in the order of the ambits given. An ambit named twice brings its modifiers
// twice, and one without modifiers adds nothing.
CGameContentMgr::TDefList<CModifierDef> CGameContentMgr::GetModifierDefsByAmbits(const std::vector<int>& ambits) const
{
    TDefList<CModifierDef> modifiers;
    for (int nAmbit : ambits)
    {
        const TDefList<CModifierDef>& ofAmbit = FindList(m_modifiersByAmbit, nAmbit);
        modifiers.insert(modifiers.end(), ofAmbit.begin(), ofAmbit.end());
    }
    return modifiers;
}

// Tests the ambits 0 to 8 and returns, in ascending order, those in which at least one modifier
// has the building. Modifiers filed under another ambit are not looked at, so a new ambit needs
// the upper bound raised here.
std::vector<int> CGameContentMgr::GetModifierAmbitsForBuilding(int32_t nBuildingId) const
{
    std::vector<int> ambits;
    for (int nAmbit = 0; nAmbit <= 8; ++nAmbit)
    {
        const TDefList<CModifierDef>& ofAmbit = FindList(m_modifiersByAmbit, nAmbit);
        if (std::any_of(ofAmbit.begin(), ofAmbit.end(),
                        [nBuildingId](const CModifierDef* pDef) { return pDef->HasBuilding(nBuildingId); }))
            ambits.push_back(nAmbit);
    }
    return ambits;
}

CLevelDef* CGameContentMgr::GetLevelDef(int nLevel) const
{
    return FindOne(m_levelsByLvl, nLevel);
}

CStrategyDef* CGameContentMgr::GetStrategyDef(int nType) const
{
    return FindOne(m_strategiesByType, nType);
}

CPrestigeDef* CGameContentMgr::GetPrestigeDef(int nQuality) const
{
    if (m_prestiges.empty())
        return nullptr;
    // Widened to long long so that the difference of two int values far apart cannot overflow.
    const auto distance = [nQuality](const CPrestigeDef* pDef)
    { return std::llabs(static_cast<long long>(pDef->GetWtQuality()) - nQuality); };
    size_t nLow = 0;
    size_t nHigh = m_prestiges.size();
    CPrestigeDef* pBest = m_prestiges[m_prestiges.size() / 2];
    // The first probe in the loop is this same middle entry. The extra 1 lets it count as an
    // improvement; without it the equal distance would end the search at once.
    long long nBestDistance = distance(pBest) + 1;
    for (;;)
    {
        // Relies on m_prestiges being in ascending order of quality. With the qualities 10, 20, 30
        // and 40 and 24 asked for, 30 is probed first (distance 6), then 20 (distance 4), then 20
        // once more, whose equal distance ends the loop with 20. That repeated probe is also what
        // stops the loop when the range cannot shrink further.
        const size_t nMid = nLow + (nHigh - nLow) / 2;
        CPrestigeDef* pEntry = m_prestiges[nMid];
        if (pEntry->GetWtQuality() == nQuality)
            return pEntry;
        if (pEntry->GetWtQuality() > nQuality)
            nHigh = nMid;
        else
            nLow = nMid;
        const long long nDistance = distance(pEntry);
        if (nDistance >= nBestDistance)
            return pBest;
        pBest = pEntry;
        nBestDistance = nDistance;
    }
}

// Picks the last step whose difference is not above the one asked for. With steps at 0, 10 and 20,
// a difference of 15 gives the step at 10 and 25 gives the one at 20. A value below the first step
// still gets the first step, so null comes only from an empty list.
CPrestigeStepDef* CGameContentMgr::GetPrestigeStepDef(int nQualityDiff) const
{
    if (m_prestigeSteps.empty())
        return nullptr;
    CPrestigeStepDef* pStep = m_prestigeSteps.front();
    for (CPrestigeStepDef* pEntry : m_prestigeSteps)
    {
        if (pEntry->GetQualityDiff() > nQualityDiff)
            break;
        pStep = pEntry;
    }
    return pStep;
}

const CGameContentMgr::TDefList<CTeamDef>& CGameContentMgr::GetTeamDefsByCategory(int nCategory) const
{
    return FindList(m_teamsByCategory, nCategory);
}

// Returns a copy, so the list itself outlives a reload; the definitions it points to do not.
CGameContentMgr::TDefList<CMisteryBoxDef> CGameContentMgr::GetMisteryBoxesByType(int nType) const
{
    return FindList(m_misteryBoxesByType, nType);
}

CTrainingStepDef* CGameContentMgr::GetTrainingStepDef(size_t nIndex) const
{
    return nIndex < m_trainingSteps.size() ? m_trainingSteps[nIndex].get() : nullptr;
}

const CGameContentMgr::TDefList<CTaskDef>& CGameContentMgr::GetTaskDefsByType(int nType) const
{
    return FindList(m_tasksByType, nType);
}

const CGameContentMgr::TDefList<CTaskDef>& CGameContentMgr::GetTaskDefsByBuilding(int32_t nBuildingId) const
{
    return FindList(m_tasksByBuilding, nBuildingId);
}

CTaskDef* CGameContentMgr::GetTaskDefByTech(int32_t nTechId) const
{
    return FindOne(m_taskByTech, nTechId);
}

CGameContentMgr::TDefList<CTaskDef> CGameContentMgr::GetTypeSevenTaskDefsByCardCategory(int nCardCategory) const
{
    return FindList(m_typeSevenTasksByCardCat, nCardCategory);
}

// Filters the building's list on each call instead of keeping one more index, so the result has
// the tasks in file order and Clear has nothing extra to empty.
CGameContentMgr::TDefList<CTaskDef> CGameContentMgr::GetTaskDefsOfBuildingAndType(int32_t nBuildingId, int nType) const
{
    TDefList<CTaskDef> tasks;
    for (CTaskDef* pTask : GetTaskDefsByBuilding(nBuildingId))
        if (pTask->GetType() == nType)
            tasks.push_back(pTask);
    return tasks;
}

const CGameContentMgr::TDefList<CCardDef>& CGameContentMgr::GetCardDefsByCategory(int nCategory) const
{
    return FindList(m_cardsByCategory, nCategory);
}

// Searches the leagues only, so the id of another kind of definition gives null here, where the
// registry would answer with that other object.
CLeagueDef* CGameContentMgr::GetLeagueDef(int32_t nId) const
{
    for (CLeagueDef* pLeague : m_leagues)
        if (pLeague->GetID() == nId)
            return pLeague;
    return nullptr;
}

// Picks the league with the highest threshold that the points reach. With thresholds of 0, 100 and
// 500, 250 points give the league at 100. The list need not be sorted; of equal thresholds the
// first one listed wins, and null means that the points reach no league.
CLeagueDef* CGameContentMgr::GetLeagueDefForPoints(int nPoints) const
{
    CLeagueDef* pBest = nullptr;
    for (CLeagueDef* pLeague : m_leagues)
        if (pLeague->GetLeaguePoints() <= nPoints &&
            (pBest == nullptr || pLeague->GetLeaguePoints() > pBest->GetLeaguePoints()))
            pBest = pLeague;
    return pBest;
}

// The vector can have empty slots after a refused file, hence the test before the type is read.
CMembersLostDef* CGameContentMgr::GetMembersLostDef(int nType) const
{
    for (const std::unique_ptr<CMembersLostDef>& pDef : m_membersLost)
        if (pDef && pDef->GetType() == nType)
            return pDef.get();
    return nullptr;
}

CChallengeEpisodeDef* CGameContentMgr::GetChallengeEpisodeByOrder(int nOrder) const
{
    return FindOne(m_episodeByOrd, nOrder);
}

CGameContentMgr::TDefList<CChallengeDef> CGameContentMgr::GetChallengesByParent(int32_t nParentId) const
{
    return FindList(m_challengesByParent, nParentId);
}

CGameContentMgr::TDefList<CChallengeDef> CGameContentMgr::GetChallengesOfEpisode(int32_t nEpisodeId) const
{
    return FindList(m_challengesByEpisode, nEpisodeId);
}

CGameContentMgr::TDefList<CDailyQuestDef> CGameContentMgr::GetDailyQuestsByTier(int nTier) const
{
    return FindList(m_dailyQuestsByTier, nTier);
}

CGameContentMgr::TDefList<CAchievementDef> CGameContentMgr::GetAchievementsByCategory(int nCategory) const
{
    return FindList(m_achievementsByCat, nCategory);
}

const CGameContentMgr::TDefList<CQuestDef>& CGameContentMgr::GetQuestsOfParent(int32_t nParentId) const
{
    return FindList(m_questsByParent, nParentId);
}

// Swaps the category lists for the given teams and takes ownership of each team. A former team
// that is not among the new ones disappears from the category lists but stays in the registry,
// where its id still finds it. A team's own id decides its place in the registry; the map key only
// orders the run and appears in the log.
void CGameContentMgr::ReplaceTeamDefs(const std::map<int32_t, CTeamDef*>& teams)
{
    m_teamsByCategory.clear();
    for (const auto& [nKey, pTeam] : teams)
    {
        if (pTeam == nullptr)
        {
            g_pLogFunc("ERROR", "CGameContentMgr::ReplaceTeamDefs(): no team under %d", nKey);
            continue;
        }
        // A team that the manager already keeps aside must not be owned twice.
        const CGameObjectDef* pKept = pTeam;
        const auto orphan = std::find_if(m_orphans.begin(), m_orphans.end(),
                                         [pKept](const auto& pOrphan) { return pOrphan.get() == pKept; });
        // release gives up ownership without deleting, so erasing the entry leaves the team alive
        // for the registry to take over.
        if (orphan != m_orphans.end())
        {
            (void)orphan->release();
            m_orphans.erase(orphan);
        }
        std::unique_ptr<CGameObjectDef>& entry = m_registry[pTeam->GetID()];
        // A team that is already registered under its id is left in place. Going on would put it
        // among the orphans and into the registry at once, and it would be deleted twice.
        if (entry.get() != pTeam)
        {
            // Other lists may still point to the replaced definition: keep it until Clear.
            if (entry)
                m_orphans.push_back(std::move(entry));
            entry.reset(pTeam);
        }
        m_teamsByCategory[pTeam->GetCategory()].push_back(pTeam);
    }
}

// ---- Downloadable content ----

namespace
{
const char* const kCacheVersionKey = "dynamicContentCacheVersion";
const char* const kCurrentVersionKey = "currentContentVersion";
const char* const kVersionsKey = "content_versions";
// A content file inflates to at most this much; design data is far smaller.
const size_t kMaxContentBytes = 64u * 1024u * 1024u;

// A failed save is only logged: the running game goes on with the content it has in memory.
void SaveStore(CKeloKeyValueStore& store)
{
    if (!store.SaveToFile())
        g_pLogFunc("ERROR", "CGameContentMgr::SaveContentVersions(): the key-value store could not be saved");
}
} // namespace

// Writes the texts as pairs of file name and text, so a whole design file is stored as one string
// inside the outer JSON. Element 0 of a pair is the name and element 1 the text, the order in
// which LoadFromSnapshot reads them back.
bool CGameContentMgr::SContentVersions::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    CDefJson::CArray pairs = handler.SaveInnerArray("mapFileVersions");
    for (const auto& [strName, strText] : mapFileVersions)
    {
        CDefJson::CArray pair = pairs.SaveInnerArray();
        (void)pair.SaveElement(strName.c_str());
        (void)pair.SaveElement(strText.c_str());
    }
    return true;
}

// Adds the stored pairs to the map without clearing it; a name that is already there gets the
// stored text. A snapshot without the array changes nothing and still counts as loaded.
bool CGameContentMgr::SContentVersions::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const CDefJson::CArray pairs = CDefJson::FindArray(handler, "mapFileVersions");
    for (int i = 0; i < CDefJson::LengthOf(pairs); ++i)
    {
        const CDefJson::CArray pair = CDefJson::ArrayAt(pairs, i);
        mapFileVersions[CDefJson::TextAt(pair, 0)] = CDefJson::TextAt(pair, 1);
    }
    return true;
}

// Starts the update: find out which version the device holds, fetch the newer ones one by one,
// then reload. One result serves the whole manager, so a call during a running update gets the
// shared failed result instead. If there is nothing to fetch, the reload runs inside this call and
// the result is already complete on return, so the caller must not count on a later completion.
CKeloLatentResult* CGameContentMgr::BeginContentUpdate()
{
    if (m_updateResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_updateResult.Start())
        return CKeloLatentResult::FailShared();
    IContentSettings& settings = IContentSettings::Get();
    CKeloKeyValueStore* pStore = settings.GetKeyValueStore();
    const int32_t nBuildVersion = settings.GetBuildVersion();
    // A store that never held the key gives 0, which is below a build number of 1 or more. With 41
    // stored and build 42 running the cache is dropped; with 42 or more stored it is kept.
    if (pStore == nullptr || pStore->GetInt(kCacheVersionKey, 0) < nBuildVersion)
    {
        // A cache made by an older build (or none) is dropped; counting starts at the build's own content.
        m_nCurrentContentVersion = settings.GetBuildContentVersion();
        if (pStore != nullptr)
        {
            pStore->SetInt(kCacheVersionKey, nBuildVersion);
            pStore->SetString(kVersionsKey, "");
            pStore->SetInt(kCurrentVersionKey, m_nCurrentContentVersion);
            SaveStore(*pStore);
        }
    }
    else
    {
        (void)RestoreContentVersions(m_contentVersions);
    }
    DownloadNextContent();
    return &m_updateResult;
}

// Sets the counter to the build's own version first and then to the stored one if there is one, so
// it is usable even when the result is false. False means that no stored texts could be read;
// BeginContentUpdate ignores it and goes on with the texts it has.
bool CGameContentMgr::RestoreContentVersions(SContentVersions& versions)
{
    IContentSettings& settings = IContentSettings::Get();
    CKeloKeyValueStore* pStore = settings.GetKeyValueStore();
    m_nCurrentContentVersion = settings.GetBuildContentVersion();
    if (pStore == nullptr)
        return false;
    m_nCurrentContentVersion = pStore->GetInt(kCurrentVersionKey, m_nCurrentContentVersion);
    CJson::Ptr root = CJson::Parse(pStore->GetString(kVersionsKey, ""));
    if (!CJson::IsObject(root.get()))
    {
        g_pLogFunc("INFO", "CGameContentMgr::RestoreContentVersions(): no stored content texts");
        return false;
    }
    CDataSnapshot::CObjectItemHandler handler(root.get());
    return versions.LoadFromSnapshot(handler);
}

// Stores the texts and the version number together, since the number tells which downloads the
// texts already contain. Without a store nothing is kept, and the next start fetches again from
// the build's own version.
void CGameContentMgr::SaveContentVersions(const SContentVersions& versions)
{
    CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
    if (pStore == nullptr)
        return;
    const CDataSnapshot::CObjectItemHandler handler(versions);
    std::string strText;
    handler.ToString(strText, false);
    pStore->SetString(kVersionsKey, strText);
    pStore->SetInt(kCurrentVersionKey, m_nCurrentContentVersion);
    SaveStore(*pStore);
}

// One step of a chain that OnContentDownloaded continues. With version 7 held and 9 the newest,
// gameContent8.json.gz is fetched, then gameContent9.json.gz, and the third call finishes the
// update. If the held version is equal to the newest one or above it, nothing is fetched.
void CGameContentMgr::DownloadNextContent()
{
    IContentSettings& settings = IContentSettings::Get();
    if (m_nCurrentContentVersion >= settings.GetNewestContentVersion())
    {
        FinishContentUpdate();
        return;
    }
    // Raised before the fetch, so while it runs the number names the version under way. It is
    // saved only after the merge; if the fetch fails, the next BeginContentUpdate sets the number
    // anew.
    ++m_nCurrentContentVersion;
    const std::string strUrl =
        settings.GetContentBaseUrl() + "gameContent" + std::to_string(m_nCurrentContentVersion) + ".json.gz";
    TKeloLatentResult<std::string>* pFetch = IFileFetcher::Get().GetFile(strUrl);
    if (pFetch == nullptr)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::DownloadNextContent(): no fetch for %s", strUrl.c_str());
        m_updateResult.Complete(false, -1);
        return;
    }
    AddListener(pFetch, this, &CGameContentMgr::OnContentDownloaded);
}

// Merges the fetched version and then asks for the next one or finishes. The two failures differ:
// a failed fetch completes the result with false and -1 without a reload, while a version that
// cannot be merged only ends the downloads, and the content held so far is still loaded.
void CGameContentMgr::OnContentDownloaded(CKeloLatentResult* pResult)
{
    if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::OnContentDownloaded(): content version %d could not be fetched",
                   m_nCurrentContentVersion);
        m_updateResult.Complete(false, -1);
        return;
    }
    // The cast relies on DownloadNextContent attaching this listener to a fetch whose result is a
    // string.
    const std::string strBody = *static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult();
    if (!MergeContentFile(strBody, m_nCurrentContentVersion))
    {
        // Not merged: the device keeps the version before it, which the next start fetches after.
        --m_nCurrentContentVersion;
        FinishContentUpdate();
        return;
    }
    // Saved after each version, so an update that breaks off at a later one does not have to fetch
    // this one again.
    SaveContentVersions(m_contentVersions);
    DownloadNextContent();
}

// Loads what the update has gathered and completes the result. If a refused file came from a
// downloaded text, all downloaded texts are dropped and a second load runs on the shipped files
// alone. A refusal that is left after this lies in the shipped content, and the update fails with
// kErrorContentRefused.
void CGameContentMgr::FinishContentUpdate()
{
    ReloadAll();
    if (RefusesDownloadedText())
    {
        // Logged before the second reload, which clears the report that the reason is taken from.
        g_pLogFunc("ERROR",
                   "CGameContentMgr::BeginContentUpdate(): the downloaded content kept on the device is "
                   "refused (%s); the shipped content is loaded",
                   GetFirstRefusal().c_str());
        DropDownloadedContent();
        ReloadAll();
    }
    if (HasRefusedContent())
    {
        g_pLogFunc("ERROR", "CGameContentMgr::BeginContentUpdate(): the game's content is refused: %s",
                   GetFirstRefusal().c_str());
        m_updateResult.Complete(false, kErrorContentRefused);
        return;
    }
    m_updateResult.Complete(true, 0);
}

// Compares the refused files of the last load with the names of the downloaded texts. It has to
// run before the texts are dropped, since an emptied map matches no file.
bool CGameContentMgr::RefusesDownloadedText() const
{
    return std::any_of(m_loadReport.begin(), m_loadReport.end(),
                       [this](const SFileReport& report) {
                           return !report.strRefusal.empty() &&
                                  m_contentVersions.mapFileVersions.count(report.strFile) != 0;
                       });
}

// The counter goes back together with the texts. Otherwise the next update would take the dropped
// versions as present and fetch only newer ones.
void CGameContentMgr::DropDownloadedContent()
{
    IContentSettings& settings = IContentSettings::Get();
    m_contentVersions.mapFileVersions.clear();
    m_nCurrentContentVersion = settings.GetBuildContentVersion();
    SaveContentVersions(m_contentVersions);
}

// Applies one downloaded version to the held texts, whole or not at all: the updates go into a
// copy that replaces the held map only at the end, so false leaves the held texts untouched. True
// also covers a version without an updates array, which then counts as done, so that the chain
// moves on to the next one.
bool CGameContentMgr::MergeContentFile(const std::string& strBody, int32_t nVersion)
{
    const auto refuse = [nVersion](const std::string& strWhy)
    {
        g_pLogFunc("ERROR",
                   "CGameContentMgr::OnContentDownloaded(): refused content version %d (fetched again at the "
                   "next start): %s",
                   nVersion, strWhy.c_str());
        return false;
    };
    std::string strText = strBody;
    // A body that is not gzip is parsed as it is, since strText already holds a copy of it.
    if (GameUtils::IsGzip(strBody) && !GameUtils::InflateGzip(strBody, strText, kMaxContentBytes))
        return refuse("broken gzip");
    CJson::Ptr root = CJson::Parse(strText);
    if (!CJson::IsObject(root.get()))
        return refuse("no JSON object");
    const CDefJson::CArray updates = CDefJson::FindArray(CDefJson::Object(root.get()), "updates");
    if (!updates.HasJSON())
    {
        g_pLogFunc("INFO", "CGameContentMgr::OnContentDownloaded(): content version %d has no updates", nVersion);
        return true;
    }
    // The held content may produce check lines of its own. They are recorded first, so that an
    // update is judged by what it adds.
    const SValidation before = ValidateTexts(m_contentVersions.mapFileVersions);
    std::map<std::string, std::string> candidate = m_contentVersions.mapFileVersions;
    int nUpdate = 0;
    // nUpdate rises in the loop header, so skipped updates are counted too and the log names the
    // right one.
    for (const cJSON* pUpdate = updates.GetJSON()->child; pUpdate != nullptr; pUpdate = pUpdate->next, ++nUpdate)
    {
        const CDefJson::CObject update = CDefJson::Object(CJson::IsObject(pUpdate) ? pUpdate : nullptr);
        std::string strName;
        if (update.HasJSON())
            update.LoadProperty("name", strName, "");
        const CDefJson::CArray content = update.HasJSON() ? CDefJson::FindArray(update, "content") : CDefJson::CArray();
        // This also catches an element that is no object, because its reader is left empty. Such
        // an update is skipped without refusing the version, and the other updates still apply.
        if (!content.HasJSON())
        {
            g_pLogFunc("ERROR",
                       "CGameContentMgr::OnContentDownloaded(): update %d of version %d has no content "
                       "array; %s stays",
                       nUpdate, nVersion, strName.c_str());
            continue;
        }
        // The array is written back to text because LoadFile expects the text of one JSON array
        // per design file; it replaces the whole file, not single definitions. The validation
        // below runs after each update on the result so far, so an update that passes only
        // together with a later one of the same version is refused.
        content.ToString(candidate[strName], false);
        // Downloaded content changes the game's rules: like a patch, it may break no rule the content held keeps.
        SValidation after = ValidateTexts(candidate);
        if (!after.strRefusal.empty())
            return refuse(after.strRefusal);
        // Takes out the lines that the held content already had. If it had A and B and the
        // candidate gives A and C, C is left and the version is refused; if the candidate gives A
        // alone, nothing is left and the update passes.
        for (const std::string& strLine : before.checkLines)
            if (const auto it = after.checkLines.find(strLine); it != after.checkLines.end())
                after.checkLines.erase(it);
        if (!after.checkLines.empty())
            return refuse(strName + " adds the check line: " + *after.checkLines.begin());
    }
    m_contentVersions.mapFileVersions = std::move(candidate);
    return true;
}

// Loads the given texts into a temporary manager and returns its first refusal and the lines that
// the definitions' checks write. Files that the texts do not name are read from the shipped
// folder, so the content is checked as a whole. LoadAll is used and not ReloadAll, which keeps the
// definition patcher out. Each call loads the whole file table, and MergeContentFile makes one
// call for the held texts and one per update with content: three such updates cost four loads.
CGameContentMgr::SValidation CGameContentMgr::ValidateTexts(const std::map<std::string, std::string>& texts) const
{
    // Must be read before scratch exists, because the constructor already makes scratch the
    // current manager.
    CGameContentMgr* const pCurrent = ms_pInstance;
    SValidation validation;
    {
        // The checks look definitions up through the current manager: the scratch one stands in while it loads.
        CGameContentMgr scratch;
        scratch.SetBundleDir(m_bundleDir);
        scratch.m_contentVersions.mapFileVersions = texts;
        scratch.LoadAll();
        validation.strRefusal = scratch.GetFirstRefusal();
        std::string strErrors;
        // The checks run after all files are loaded, so a definition can refer to one from a later
        // file. The training steps follow in a loop of their own, as they are not in the registry.
        for (const auto& [nId, pDef] : scratch.m_registry)
            (void)pDef->Check(strErrors);
        for (const std::unique_ptr<CTrainingStepDef>& pStep : scratch.m_trainingSteps)
            if (pStep)
                (void)pStep->Check(strErrors);
        // Split into single lines, because MergeContentFile compares the content before and after
        // an update line by line.
        for (const std::string& strLine : GameUtils::Split(strErrors, '\n'))
            validation.checkLines.insert(strLine);
    }
    // The block has ended, so the destructor of scratch has set the current manager to null. This
    // puts the former one back; without it the game would have no current manager after a merge.
    ms_pInstance = pCurrent;
    return validation;
}
