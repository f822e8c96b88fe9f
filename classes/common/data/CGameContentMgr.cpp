#include "classes/common/data/CGameContentMgr.h"

#include "classes/common/IDefinitionPatcher.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CPrestigeStepDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/GameUtils.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <algorithm>
#include <cstdlib>

CGameContentMgr* CGameContentMgr::ms_pInstance = nullptr;

// The design files in load order. A file whose class the game does not have yet has no reader: it is skipped.
const CGameContentMgr::SDesignFile CGameContentMgr::ms_designFiles[] = {
    {"CitySlotDefs.json", "CCitySlotDef", nullptr},
    {"BuildingDefs.json", "CBuildingDef", nullptr},
    {"TaskDefs.json", "CTaskDef", nullptr},
    {"CardDefs.json", "CCardDef", nullptr},
    {"PlayerDefs.json", "CPlayerDef", &CGameContentMgr::ReadPlayerDefs},
    {"MatchDefs.json", "CMatchDef", &CGameContentMgr::ReadMatchDefs},
    {"MatchEventDefs.json", "CMatchEventDef", &CGameContentMgr::ReadMatchEventDefs},
    {"MatchPowerMoveDefs.json", "CMatchPowerMoveDef", nullptr},
    {"ItemDefs.json", "CItemDef", &CGameContentMgr::ReadItemDefs},
    {"ShopPackDefs.json", "CShopPackDef", &CGameContentMgr::ReadShopPackDefs},
    {"ModifierDefs.json", "CModifierDef", &CGameContentMgr::ReadModifierDefs},
    {"PowerupDefs.json", "CPowerupDef", &CGameContentMgr::ReadPowerupDefs},
    {"TrainingStepDefs.json", "CTrainingStepDef", nullptr},
    {"DeckDefs.json", "CDeckDef", &CGameContentMgr::ReadDeckDefs},
    {"EnvelopeDefs.json", "CEnvelopeDef", nullptr},
    {"LevelDefs.json", "CLevelDef", &CGameContentMgr::ReadLevelDefs},
    {"StrategyDefs.json", "CStrategyDef", &CGameContentMgr::ReadStrategyDefs},
    {"FormationDefs.json", "CFormationDef", &CGameContentMgr::ReadFormationDefs},
    {"LigueDefs.json", "CLeagueDef", nullptr},
    {"PenaltyDefs.json", "CPenaltyDef", &CGameContentMgr::ReadPenaltyDefs},
    {"Challenges.json", "CChallengeDef", nullptr},
    {"Prestigue.json", "CPrestigeDef", &CGameContentMgr::ReadPrestigeDefs},
    {"PrestigueSteps.json", "CPrestigeStepDef", &CGameContentMgr::ReadPrestigeStepDefs},
    {"Quests.json", "CQuestDef", nullptr},
    {"DailyQuests.json", "CDailyQuestDef", nullptr},
    {"TutorialActions.json", "CQuestTutorialActionDef", nullptr},
    {"ProfileItems.json", "CProfileItemDef", nullptr},
    {"ChallengesEp.json", "CChallengeEpisodeDef", nullptr},
    {"teams.json", "CTeamDef", &CGameContentMgr::ReadTeamDefs},
    {"mBoxes.json", "CMisteryBoxDef", &CGameContentMgr::ReadMisteryBoxDefs},
    {"Achiev.json", "CAchievementDef", nullptr},
    {"Hints.json", "CHintDef", nullptr},
    {"AlbumPrizes.json", "CAlbumPrizeDef", nullptr},
    {"SafetyBoxes.json", "CSafetyBoxDef", nullptr},
    {"DailyBonus.json", "CDailyBonusDef", &CGameContentMgr::ReadDailyBonusDefs},
    {"MembersLost.json", "CMembersLostDef", nullptr},
    {"Profanity.json", "forbidden words", &CGameContentMgr::ReadProfanity},
    {"Events.json", "CEventDef", nullptr},
    {"Duels.json", "CDuelDef", nullptr},
    {"CardLevels.json", "CCardLevelsDef", &CGameContentMgr::ReadCardLevels},
};

namespace
{
const char* const kDesignFolder = "common/content/design/";

template <typename T>
const std::vector<T*>& FindList(const std::map<int, std::vector<T*>>& lists, int nKey)
{
    static const std::vector<T*> s_empty;
    const auto it = lists.find(nKey);
    return it != lists.end() ? it->second : s_empty;
}

template <typename T>
T* FindOne(const std::map<int, T*>& defs, int nKey)
{
    const auto it = defs.find(nKey);
    return it != defs.end() ? it->second : nullptr;
}
}

CGameContentMgr::CGameContentMgr()
{
    ms_pInstance = this;
}

CGameContentMgr::~CGameContentMgr()
{
    Clear();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameContentMgr::Init(void* /*pIgnored*/)
{
    Clear();
    m_bLoaded = true;
    return true;
}

void CGameContentMgr::Clear()
{
    m_pPlayerDef = nullptr;
    m_pMatchDef = nullptr;
    m_pCardLevelsDef = nullptr;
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

void CGameContentMgr::LoadAll()
{
    m_loadReport.clear();
    for (const SDesignFile& file : ms_designFiles)
        LoadFile(file);
}

void CGameContentMgr::ReloadAll()
{
    LoadAll();
    IDefinitionPatcher& patcher = IDefinitionPatcher::Get();
    if (patcher.IsGameConfigReady())
        patcher.PatchDefinitions();
    else
        patcher.SetPatchPending(true);
}

void CGameContentMgr::LoadFile(const SDesignFile& file)
{
    SFileReport report{file.szFile, file.szClass, file.pReader != nullptr, 0};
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
        report.nDefinitions = (this->*file.pReader)(pRoot);
    }
    else
    {
        g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): design file is no JSON array: %s", file.szFile);
        CKeloException::Raise("CDataSnapshot::CArrayItemHandler::Length", 0);
    }
    m_loadReport.push_back(report);
}

void CGameContentMgr::SetDownloadedDesignText(const std::string& strName, const std::string& strText)
{
    m_downloadedTexts[strName] = strText;
}

std::string CGameContentMgr::GetDesignFileText(const std::string& strName) const
{
    const auto it = m_downloadedTexts.find(strName);
    if (it != m_downloadedTexts.end())
        return it->second;
    std::string strText;
    // A missing file has been reported by the read; its empty text then adds no definitions.
    (void)ReadScrambledFile((m_bundleDir / kDesignFolder / strName).string(), strText);
    return strText;
}

bool CGameContentMgr::ReadScrambledFile(const std::string& strPath, std::string& strOut) const
{
    std::string strRead;
    const bool bRead = GameUtils::ReadFile(strPath, strRead);
    DecryptString(strRead, strOut);
    return bRead;
}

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
    if (it->second.get() == pDef)
        return false;
    const std::string strMessage = "Duplicated Definition ID " + std::to_string(pDef->GetID()) +
                                   " for objects: " + pDef->GetLabel() + "," + it->second->GetLabel();
    g_pLogFunc("ERROR", "CGameContentMgr::RegisterDef(): duplicated ID: %s", strMessage.c_str());
    IGameMessageBox::Get().Show(strMessage, "Error");
    KeepOrphan(pDef);
    return false;
}

void CGameContentMgr::KeepOrphan(CGameObjectDef* pDef)
{
    m_orphans.emplace_back(pDef);
}

template <typename T, typename Fn>
int CGameContentMgr::ReadDefs(const cJSON* pArray, Fn onDef)
{
    int nPosition = 0;
    int nCreated = 0;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pArray)
    {
        const int nIndex = nPosition++;
        if (!cJSON_IsObject(pElement))
        {
            g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): skipped element %d: no JSON object", nIndex);
            continue;
        }
        T* pDef = new T();
        (void)pDef->Load(pElement);
        (void)RegisterDef(pDef);
        onDef(pDef, nIndex);
        ++nCreated;
    }
    return nCreated;
}

template <typename T>
int CGameContentMgr::ReadSingleDef(const cJSON* pArray, T*& pMember)
{
    const cJSON* pFirst = cJSON_GetArrayItem(pArray, 0);
    if (pFirst == nullptr)
        return 0;
    if (!cJSON_IsObject(pFirst))
    {
        g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): skipped element 0: no JSON object");
        return 0;
    }
    T* pDef = new T();
    (void)pDef->Load(pFirst);
    pMember = pDef;
    (void)RegisterDef(pDef);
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
    return ReadDefs<CMatchEventDef>(pArray, [this](CMatchEventDef* pDef, int) {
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
    m_shopPacks.assign(static_cast<size_t>(cJSON_GetArraySize(pArray)), nullptr);
    return ReadDefs<CShopPackDef>(pArray, [this](CShopPackDef* pDef, int nIndex) {
        m_shopPacks[static_cast<size_t>(nIndex)] = pDef;
        m_shopPacksByCategory[pDef->GetCategory()].push_back(pDef);
        if (!pDef->GetProductIdiTunes().empty())
            m_appStorePacks.push_back(pDef);
        if (!pDef->GetProductIfGooglePlay().empty())
            m_googlePlayPacks.push_back(pDef);
    });
}

int CGameContentMgr::ReadModifierDefs(const cJSON* pArray)
{
    return ReadDefs<CModifierDef>(pArray, [this](CModifierDef* pDef, int) {
        m_modifiersById[pDef->GetID()] = pDef;
        m_modifiersByAmbit[pDef->GetAmbit()].push_back(pDef);
    });
}

int CGameContentMgr::ReadPowerupDefs(const cJSON* pArray)
{
    return ReadDefs<CPowerupDef>(pArray, [this](CPowerupDef* pDef, int) {
        m_powerupsByModifier[GetDef<CModifierDef>(pDef->GetModifier())].push_back(pDef);
    });
}

int CGameContentMgr::ReadDeckDefs(const cJSON* pArray)
{
    return ReadDefs<CDeckDef>(pArray, [](CDeckDef*, int) {});
}

int CGameContentMgr::ReadLevelDefs(const cJSON* pArray)
{
    return ReadDefs<CLevelDef>(pArray, [this](CLevelDef* pDef, int) { m_levelsByLvl[pDef->GetLevel()] = pDef; });
}

int CGameContentMgr::ReadStrategyDefs(const cJSON* pArray)
{
    return ReadDefs<CStrategyDef>(pArray, [this](CStrategyDef* pDef, int) {
        m_strategies.push_back(pDef);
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
                                 [this](CPenaltyDef* pDef, int) { m_penaltiesByType[pDef->GetType()] = pDef; });
}

int CGameContentMgr::ReadPrestigeDefs(const cJSON* pArray)
{
    const int nCount =
        ReadDefs<CPrestigeDef>(pArray, [this](CPrestigeDef* pDef, int) { m_prestiges.push_back(pDef); });
    std::stable_sort(m_prestiges.begin(), m_prestiges.end(), [](const CPrestigeDef* pA, const CPrestigeDef* pB) {
        return pA->GetWtQuality() < pB->GetWtQuality();
    });
    return nCount;
}

int CGameContentMgr::ReadPrestigeStepDefs(const cJSON* pArray)
{
    const int nCount =
        ReadDefs<CPrestigeStepDef>(pArray, [this](CPrestigeStepDef* pDef, int) { m_prestigeSteps.push_back(pDef); });
    std::stable_sort(m_prestigeSteps.begin(), m_prestigeSteps.end(),
                     [](const CPrestigeStepDef* pA, const CPrestigeStepDef* pB) {
                         return pA->GetQualityDiff() < pB->GetQualityDiff();
                     });
    return nCount;
}

int CGameContentMgr::ReadTeamDefs(const cJSON* pArray)
{
    return ReadDefs<CTeamDef>(pArray,
                              [this](CTeamDef* pDef, int) { m_teamsByCategory[pDef->GetCategory()].push_back(pDef); });
}

int CGameContentMgr::ReadMisteryBoxDefs(const cJSON* pArray)
{
    return ReadDefs<CMisteryBoxDef>(pArray, [this](CMisteryBoxDef* pDef, int) {
        m_misteryBoxesByType[pDef->GetType()].push_back(pDef);
        m_misteryBoxesByTier[pDef->GetTier()].push_back(pDef);
    });
}

int CGameContentMgr::ReadDailyBonusDefs(const cJSON* pArray)
{
    m_dailyBonuses.assign(static_cast<size_t>(cJSON_GetArraySize(pArray)), nullptr);
    return ReadDefs<CDailyBonusDef>(pArray, [this](CDailyBonusDef* pDef, int) {
        // The day is design data: one outside 1 to the list's length is kept out of the list.
        const int32_t nDay = pDef->GetDay();
        if (nDay < 1 || static_cast<size_t>(nDay) > m_dailyBonuses.size())
        {
            g_pLogFunc("ERROR", "CGameContentMgr::LoadAll(): daily bonus %d has day %d outside 1 to %zu",
                       pDef->GetID(), nDay, m_dailyBonuses.size());
            return;
        }
        m_dailyBonuses[static_cast<size_t>(nDay - 1)] = pDef;
    });
}

int CGameContentMgr::ReadProfanity(const cJSON* pArray)
{
    int nWords = 0;
    const CDefJson::CArray languages(const_cast<cJSON*>(pArray));
    const int nLanguages = languages.Length();
    for (int nLanguage = 0; nLanguage < nLanguages; ++nLanguage)
    {
        const CDefJson::CObject reader = CDefJson::ObjectAt(languages, nLanguage);
        if (!reader.HasJSON())
            continue;
        std::string strLanguage;
        reader.LoadProperty("lang", strLanguage, "");
        const CDefJson::CArray words = CDefJson::RequireArray(reader, "words");
        const int nCount = words.Length();
        for (int i = 0; i < nCount; ++i)
        {
            std::string strWord;
            if (!words.LoadElement(i, strWord, ""))
                continue;
            m_forbiddenWords[strWord.substr(0, 2)].push_back(strWord);
            ++nWords;
        }
    }
    return nWords;
}

CGameObjectDef* CGameContentMgr::GetDef(int32_t nId) const
{
    const auto it = m_registry.find(nId);
    return it != m_registry.end() ? it->second.get() : nullptr;
}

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
    if (nRepeat < 1 || nRepeat > nCount)
    {
        g_pLogFunc("ERROR", "CGameContentMgr::GetDailyBonusDef(): cannot repeat %lld of %lld daily bonuses",
                   static_cast<long long>(nRepeat), static_cast<long long>(nCount));
        return nullptr;
    }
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

CMatchEventDef* CGameContentMgr::FindMatchEventDefByType(int nType) const
{
    for (CMatchEventDef* pDef : m_matchEvents)
        if (pDef->GetType() == nType)
            return pDef;
    return nullptr;
}

CPenaltyDef* CGameContentMgr::GetPenaltyDef(int nType) const
{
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

const CGameContentMgr::TDefList<CPowerupDef>& CGameContentMgr::GetPowerupsByModifier(
    const CModifierDef* pModifier) const
{
    static const TDefList<CPowerupDef> s_empty;
    const auto it = m_powerupsByModifier.find(pModifier);
    return it != m_powerupsByModifier.end() ? it->second : s_empty;
}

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
    const auto distance = [nQuality](const CPrestigeDef* pDef) {
        return std::llabs(static_cast<long long>(pDef->GetWtQuality()) - nQuality);
    };
    size_t nLow = 0;
    size_t nHigh = m_prestiges.size();
    CPrestigeDef* pBest = m_prestiges[m_prestiges.size() / 2];
    long long nBestDistance = distance(pBest) + 1;
    for (;;)
    {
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

CGameContentMgr::TDefList<CMisteryBoxDef> CGameContentMgr::GetMisteryBoxesByType(int nType) const
{
    return FindList(m_misteryBoxesByType, nType);
}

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
        const auto orphan = std::find_if(m_orphans.begin(), m_orphans.end(),
                                         [pTeam](const auto& pOrphan) { return pOrphan.get() == pTeam; });
        if (orphan != m_orphans.end())
        {
            (void)orphan->release();
            m_orphans.erase(orphan);
        }
        std::unique_ptr<CGameObjectDef>& entry = m_registry[pTeam->GetID()];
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
