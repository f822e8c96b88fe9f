/*
 * Reads task definitions from JSON, writes them back, checks their references and works out how
 * long a task lasts under the player's modifiers. Each level is spread over four parallel lists
 * (requisites, costs, rewards, durations), where the same index describes the same level;
 * LoadLevel extends them together, and IsValid tests that their lengths agree. The task type
 * indexes a table that supplies the bar image and the keys for finding modifiers. Durations start
 * from the level's base value, lose the permanent percentage first and then the shares of the
 * timed and global modifiers.
 */
#include "classes/common/data/CTaskDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/GameUtils.h"

#include <algorithm>
#include <cstdint>

namespace
{
const char* const kKind = "Tarea ";

// What depends on the task type alone. The two numbers are the keys passed to IPlayerModifiers for
// timed and for permanent modifiers.
struct STypeInfo
{
    const char* szBarImage;
    int nTimedAmbit;   // -1: none
    int nPermanentKey; // -1: none
};

// The row number is the task type, so rows must not be reordered, and a new type needs its row at
// its own index. The twelve rows cover types 0 to 11. A row may have a permanent key without a
// timed one, as types 9 and 10 do.
const STypeInfo kTypes[] = {
    {"grpEsp_icontaskconstruction_durationbar@2x.png", 3, 31},
    {"grpEsp_icontaskconstruction_durationbar@2x.png", 3, 31},
    {"grpEsp_icontaskconstruction_durationbar@2x.png", -1, -1},
    {"", -1, -1},
    {"grpEsp_icontaskresearch_durationbar@2x.png", 4, 32},
    {"grpEsp_icontaskshop_durationbar@2x.png", -1, -1},
    {"grpEsp_icontasksearch_durationbar@2x.png", 6, 27},
    {"grpEsp_icontasksearch_durationbar@2x.png", -1, -1},
    {"grpEsp_icontasktraining_durationbar@2x.png", 5, 28},
    {"grpEsp_icontaskfans_durationbar@2x.png", -1, 29},
    {"grpEsp_icontaskfans_durationbar@2x.png", -1, 30},
    {"", -1, -1},
};

// Content can hold a type outside the table, so callers must handle null.
const STypeInfo* FindType(int nType)
{
    return nType >= 0 && nType < static_cast<int>(std::size(kTypes)) ? &kTypes[nType] : nullptr;
}

// The part of a duration that a timed modifier takes away, measured against the same end.
int64_t TimedPart(const IPlayerModifiers::SActiveModifier& modifier, int64_t nDuration, int64_t nNow, int64_t nEnd)
{
    // Only modifiers of type 1 act as percentages on time; another type, or a missing definition,
    // takes nothing away.
    const float fShare = modifier.pDef != nullptr && modifier.pDef->GetType() == 1
                             ? static_cast<float>(modifier.pDef->GetVal()) / 100.0f
                             : 0.0f;
    const int64_t nStop = static_cast<int64_t>(modifier.nStart) + modifier.nLength;
    // For 600 seconds starting at 5000, a modifier that stops at 5200 covers 200 seconds, and at
    // 50 percent takes 100. One that stops at 5600 or later covers the whole 600 and takes 300.
    // The modifier must still be active: a stop before nNow would make the span negative and
    // lengthen the task.
    const int64_t nSpan = nStop < nEnd ? nStop - nNow : nDuration;
    return static_cast<int64_t>(static_cast<float>(nSpan) * fShare);
}

// The pair lists hold an id and a minimum: building and level, technology and level, item and
// quantity. CheckLevels reads them in this order.
void LoadRequisites(const CDefJson::CObject& object, CTaskDef::SRequisites& requisites)
{
    object.LoadProperty("buildingLevel", requisites.nBuildingLevel, 0);
    object.LoadProperty("taskTechLevel", requisites.nTaskTechLevel, 0);
    object.LoadProperty("playerLevelReq", requisites.nPlayerLevelReq, 0);
    CDefJson::LoadIntPairs(CDefJson::RequireArray(object, "taskExtBuildReqs"), requisites.extBuildReqs);
    CDefJson::LoadIntPairs(CDefJson::RequireArray(object, "taskTechReqs"), requisites.techReqs);
    CDefJson::LoadIntPairs(CDefJson::RequireArray(object, "itemsReqs"), requisites.itemsReqs);
}

void LoadCosts(const CDefJson::CObject& object, CTaskDef::SCosts& costs)
{
    object.LoadProperty("fans", costs.nFans, 0);
    object.LoadProperty("coins", costs.nCoins, 0);
    object.LoadProperty("prestige", costs.nPrestige, 0);
    object.LoadProperty("premium", costs.nPremium, 0);
    CDefJson::LoadIntPairs(CDefJson::RequireArray(object, "items"), costs.items);
}

void LoadRewards(const CDefJson::CObject& object, CTaskDef::SRewards& rewards)
{
    object.LoadProperty("fans", rewards.nFans, 0);
    object.LoadProperty("coins", rewards.nCoins, 0);
    object.LoadProperty("XP", rewards.nXP, 0);
    object.LoadProperty("members", rewards.nMembers, 0);
    object.LoadProperty("modId", rewards.nModId, 0);
    object.LoadProperty("modTaskType", rewards.nModTaskType, 0);
    // Reward items are appended one by one below, so earlier content has to go first.
    rewards.items.clear();
    const CDefJson::CArray items = CDefJson::RequireArray(object, "items");
    const int nLength = items.Length();
    for (int i = 0; i < nLength; ++i)
    {
        const CDefJson::CArray item = CDefJson::ArrayAt(items, i);
        // A reward item has three numbers, where the cost and requisite items have two. The third
        // is carried through loading and saving but is not examined by CheckLevels.
        rewards.items.push_back({CDefJson::IntAt(item, 0), CDefJson::IntAt(item, 1), CDefJson::IntAt(item, 2)});
    }
}

// Leaves out zero, which loading restores as the default. A negative value is left out too, and so
// comes back as 0.
void SavePositive(CDefJson::CObject& object, const char* szName, int32_t nValue)
{
    if (nValue >= 1)
        (void)object.SaveProperty(szName, nValue);
}

// Requisite levels are written even when they are 0, unlike the amounts in costs and rewards.
void SaveRequisites(CDefJson::CObject object, const CTaskDef::SRequisites& requisites)
{
    (void)object.SaveProperty("buildingLevel", requisites.nBuildingLevel);
    (void)object.SaveProperty("taskTechLevel", requisites.nTaskTechLevel);
    (void)object.SaveProperty("playerLevelReq", requisites.nPlayerLevelReq);
    CDefJson::SaveIntPairs(object, "taskExtBuildReqs", requisites.extBuildReqs);
    CDefJson::SaveIntPairs(object, "taskTechReqs", requisites.techReqs);
    CDefJson::SaveIntPairs(object, "itemsReqs", requisites.itemsReqs);
}

void SaveCosts(CDefJson::CObject object, const CTaskDef::SCosts& costs)
{
    SavePositive(object, "fans", costs.nFans);
    SavePositive(object, "coins", costs.nCoins);
    SavePositive(object, "prestige", costs.nPrestige);
    SavePositive(object, "premium", costs.nPremium);
    CDefJson::SaveIntPairs(object, "items", costs.items);
}

void SaveRewards(CDefJson::CObject object, const CTaskDef::SRewards& rewards)
{
    SavePositive(object, "fans", rewards.nFans);
    SavePositive(object, "coins", rewards.nCoins);
    SavePositive(object, "XP", rewards.nXP);
    SavePositive(object, "members", rewards.nMembers);
    // The task type of a modifier has a meaning only together with the modifier, so both are
    // written or neither.
    if (rewards.nModId >= 1)
    {
        (void)object.SaveProperty("modId", rewards.nModId);
        (void)object.SaveProperty("modTaskType", rewards.nModTaskType);
    }
    CDefJson::CArray items = object.SaveInnerArray("items");
    for (const CTaskDef::SRewardItem& item : rewards.items)
        CDefJson::AppendInts(items, {item.nItemId, item.nQuantity, item.nThird});
}

bool HasItem(int32_t nId)
{
    return CGameContentMgr::FindDef<CItemDef>(nId) != nullptr;
}

// A technology has no definition of its own here: its id is known when a task definition is found
// for it.
bool HasTech(int32_t nTechId)
{
    return CGameContentMgr::FindTaskDefByTech(nTechId) != nullptr;
}
} // namespace

bool CTaskDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, 0);
    reader.LoadProperty("buildingID", m_nBuildingID, 0);
    reader.LoadProperty("menuVisualID", m_strMenuVisualID, "");
    reader.LoadProperty("title", m_strTitle, "");
    reader.LoadProperty("description", m_strDescription, "");
    reader.LoadProperty("summary", m_strSummary, "");
    // A missing technology is -1, while Save writes the id only when it is above 0. A stored 0
    // therefore comes back as -1, and Check treats both as no technology.
    reader.LoadProperty("techID", m_nTechID, -1);
    std::string strColor;
    reader.LoadProperty("iconColor", strColor, "");
    m_iconColor = GameUtils::ParseColor(strColor);
    reader.LoadProperty("order", m_nOrder, 0);
    reader.LoadProperty("CardCat", m_nCardCat, 0);
    reader.LoadProperty("taskCat", m_nTaskCat, 0);
    // LoadLevel appends, so loading the same object twice would otherwise double its levels.
    m_requisites.clear();
    m_costs.clear();
    m_rewards.clear();
    m_durations.clear();
    const CDefJson::CArray upgrades = CDefJson::FindArray(reader, "upgrades");
    // The presence of the list decides, not its length. Without it the level fields lie directly
    // in the task object and make up one level. With an empty list the task counts as multi-level
    // and has no levels at all, which IsValid accepts.
    m_bMultiLevel = upgrades.HasJSON();
    if (!m_bMultiLevel)
    {
        LoadLevel(reader);
        return true;
    }
    const int nLength = upgrades.Length();
    for (int i = 0; i < nLength; ++i)
    {
        // Owns the substitute object for an entry that cannot be read, and so has to live until
        // LoadLevel returns. Such an entry still adds a level, which keeps the later ones at their
        // index.
        CJson::Ptr empty;
        LoadLevel(CDefJson::ObjectOrEmpty(CDefJson::ObjectAt(upgrades, i).GetJSON(), empty));
    }
    return true;
}

// Adds exactly one element to each of the four lists, whatever the JSON contains. A missing part
// gives an entry of defaults instead of a gap; skipping it would shift the following levels
// against the other lists.
void CTaskDef::LoadLevel(const CDataSnapshot::CObjectItemHandler& level)
{
    int32_t nDuration = 0;
    level.LoadProperty("duration", nDuration, 0);
    m_durations.push_back(nDuration);
    // These hold the substitutes for missing parts and must outlive the loading calls below. Each
    // part has its own, so that none replaces another.
    CJson::Ptr emptyRequisites;
    CJson::Ptr emptyCosts;
    CJson::Ptr emptyRewards;
    LoadRequisites(CDefJson::RequireObject(level, "requisites", emptyRequisites), m_requisites.emplace_back());
    LoadCosts(CDefJson::RequireObject(level, "costs", emptyCosts), m_costs.emplace_back());
    LoadRewards(CDefJson::RequireObject(level, "rewards", emptyRewards), m_rewards.emplace_back());
}

cJSON* CTaskDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("type", m_nType);
    (void)writer.SaveProperty("buildingID", m_nBuildingID);
    CDefJson::SaveText(writer, "menuVisualID", m_strMenuVisualID);
    CDefJson::SaveText(writer, "title", m_strTitle);
    CDefJson::SaveText(writer, "description", m_strDescription);
    CDefJson::SaveText(writer, "summary", m_strSummary);
    CDefJson::SaveText(writer, "iconColor", GameUtils::FormatColor(m_iconColor));
    (void)writer.SaveProperty("CardCat", m_nCardCat);
    (void)writer.SaveProperty("taskCat", m_nTaskCat);
    (void)writer.SaveProperty("order", m_nOrder);
    if (m_nTechID > 0)
        (void)writer.SaveProperty("techID", m_nTechID);
    // Mirrors Load: a single level is written into the task object itself, and a multi-level task
    // gets the "upgrades" list even when it is empty, so that the distinction survives a round
    // trip.
    if (!m_bMultiLevel)
    {
        // SaveLevel reads the requisites without testing the index, so a task without levels must
        // not reach it.
        if (!m_requisites.empty())
            SaveLevel(writer, 0);
        return pJson;
    }
    CDefJson::CArray upgrades = writer.SaveInnerArray("upgrades");
    // The requisites list sets the number of levels written. The "level" number stored with each
    // entry is not read by Load, which goes by the position in the list.
    for (size_t nLevel = 0; nLevel < m_requisites.size(); ++nLevel)
    {
        CDefJson::CObject level = upgrades.SaveInnerObject();
        (void)level.SaveProperty("level", static_cast<int>(nLevel));
        SaveLevel(level, nLevel);
    }
    return pJson;
}

// The index must lie inside m_requisites; the other three lists are tested and may be shorter.
void CTaskDef::SaveLevel(CDataSnapshot::CObjectItemHandler& level, size_t nLevel) const
{
    // A task read with lists of different lengths writes what its shorter lists lack as defaults.
    (void)level.SaveProperty("duration", nLevel < m_durations.size() ? m_durations[nLevel] : 0);
    SaveRequisites(level.SaveInnerObject("requisites"), m_requisites[nLevel]);
    SaveCosts(level.SaveInnerObject("costs"), nLevel < m_costs.size() ? m_costs[nLevel] : SCosts());
    SaveRewards(level.SaveInnerObject("rewards"), nLevel < m_rewards.size() ? m_rewards[nLevel] : SRewards());
}

// Tests structure only: a type has been set and the four lists are equally long. Unknown ids and
// bad quantities are left to Check.
bool CTaskDef::IsValid() const
{
    const size_t nLevels = m_requisites.size();
    return m_nType != -1 && m_costs.size() == nLevels && m_durations.size() == nLevels && m_rewards.size() == nLevels;
}

// Reported lines and the result are separate. A task with an unknown building or a missing picture
// adds lines to strErrors and still returns true, so callers who care about content errors must
// look at the text as well.
bool CTaskDef::Check(std::string& strErrors) const
{
    if (m_nType == -1)
        AppendCheckLine(strErrors, kKind, ": Tipo invalido\n");
    if (CGameContentMgr::FindDef<CBuildingDef>(m_nBuildingID) == nullptr)
        AppendCheckLine(strErrors, kKind, ": Id de edificio invalida\n");
    if (m_nTechID > 0 && !HasTech(m_nTechID))
        AppendCheckLine(strErrors, kKind, ": Id de tecnologia/tarea es invalida\n");
    // An empty picture name is allowed and means that the task has no icon; CreateIcon then
    // returns null.
    if (!m_strMenuVisualID.empty() && !IGameGraphics::Get().FrameExists(m_strMenuVisualID))
        AppendCheckLine(strErrors, kKind, ": El grafico " + m_strMenuVisualID + " no existe\n");
    CheckLevels(strErrors);
    return IsValid();
}

// Appends a line per fault and carries on, so one pass reports the faults of the whole definition
// instead of stopping at the first.
void CTaskDef::CheckLevels(std::string& strErrors) const
{
    for (const SRequisites& requisites : m_requisites)
    {
        if (requisites.nBuildingLevel < 0)
            AppendCheckLine(strErrors, kKind, ": El nivel de edificio no puede ser menor q 0\n");
        if (requisites.nTaskTechLevel < 0)
            AppendCheckLine(strErrors, kKind, ": El nivel de tarea no puede ser menor q 0\n");
        if (requisites.nPlayerLevelReq < 0)
            AppendCheckLine(strErrors, kKind, ": El nivel de jugador no puede ser menor q 0\n");
        for (const auto& [nBuilding, nLevel] : requisites.extBuildReqs)
        {
            if (CGameContentMgr::FindDef<CBuildingDef>(nBuilding) == nullptr)
                AppendCheckLine(strErrors, kKind, ": Id de edificio externo invalida\n");
            if (nLevel < 1)
                AppendCheckLine(strErrors, kKind, ": El nivel de edificio externo no puede ser menor q 1\n");
        }
        for (const auto& [nTech, nLevel] : requisites.techReqs)
        {
            if (!HasTech(nTech))
                AppendCheckLine(strErrors, kKind, ": Id de tecnologia/tarea externa invalida\n");
            if (nLevel < 1)
                AppendCheckLine(strErrors, kKind, ": El nivel de tecnologia externa no puede ser menor q 1\n");
        }
        for (const auto& [nItem, nQuantity] : requisites.itemsReqs)
        {
            if (!HasItem(nItem))
                AppendCheckLine(strErrors, kKind, ": Id de item de requisito invalida\n");
            if (nQuantity < 1)
                AppendCheckLine(strErrors, kKind, ": La cantidad del item requisito no puede ser q 1\n");
        }
    }
    // The cost items are examined twice, so every faulty cost item gives two lines per fault.
    for (const char* szQuantityMessage :
         {": La cantidad del item coste no puede ser q 1\n", ": La cantidad del item coste no puede ser menor q 1\n"})
        for (const SCosts& costs : m_costs)
            for (const auto& [nItem, nQuantity] : costs.items)
            {
                if (!HasItem(nItem))
                    AppendCheckLine(strErrors, kKind, ": Id de item de coste invalida\n");
                if (nQuantity < 1)
                    AppendCheckLine(strErrors, kKind, szQuantityMessage);
            }
    for (const SRewards& rewards : m_rewards)
    {
        // An id of 0 or below means that the level rewards no modifier, so its task type is not
        // examined either.
        if (rewards.nModId > 0)
        {
            if (CGameContentMgr::FindDef<CModifierDef>(rewards.nModId) == nullptr)
                AppendCheckLine(strErrors, kKind, ": La id del modificador de recompensa es invalida\n");
            if (rewards.nModTaskType == -1)
                AppendCheckLine(strErrors, kKind, ": La categoria del modificador es invalida\n");
        }
        for (const SRewardItem& item : rewards.items)
        {
            if (!HasItem(item.nItemId))
                AppendCheckLine(strErrors, kKind, ": Id de item reward es invalida\n");
            if (item.nQuantity < 1)
                AppendCheckLine(strErrors, kKind, ": La cantidad de item reward no puede ser menor que 1\n");
        }
    }
    // Free demolition and signing may have no duration. Because of this early return the duration
    // test has to stay last: a check added after it would be skipped for these two types.
    if (m_nType == kFreeDemolition || m_nType == kSigning)
        return;
    for (int32_t nDuration : m_durations)
        if (nDuration < 1)
            AppendCheckLine(strErrors, kKind, ": la duracion de la tarea no puede ser 0\n");
}

// Depends on the modifiers active at the moment of the call, so two calls for the same level can
// differ.
int32_t CTaskDef::GetDuration(int nLevel) const
{
    return GetDurationForType(GetBaseDuration(nLevel), m_nType);
}

void CTaskDef::GetTimeModifiersForType(STimeModifiers& modifiers, int nType)
{
    // Clears what the caller passed in, so a type without modifiers gives an empty result and not
    // leftovers.
    modifiers = STimeModifiers();
    const STypeInfo* pType = FindType(nType);
    // A missing permanent key ends the search, the timed modifier included. In the table each row
    // with a timed key has a permanent one too; a row with a timed key alone would have no effect.
    if (pType == nullptr || pType->nPermanentKey < 0)
        return;
    IPlayerModifiers& player = IPlayerModifiers::Get();
    if (pType->nTimedAmbit >= 0)
        modifiers.bHasTimed = player.FindActiveModifierOfAmbit(pType->nTimedAmbit, modifiers.timed);
    player.GetPermanentModifier(pType->nPermanentKey, modifiers.nAmount, modifiers.nPercent);
}

// The permanent percentage comes off first, and the timed and global shares are both taken from
// what remains, not from each other. For 1000 seconds, 10 percent permanent leaves 900; a timed 50
// percent and a global 25 percent that both last to the end take 450 and 225, which leaves 225.
// The fixed amount has no influence on the result.
int32_t CTaskDef::ApplyTimeModifiers(int32_t nDuration, const IPlayerModifiers::SActiveModifier* pTimed,
                                     int32_t /*nAmount*/, int32_t nPercent)
{
    int64_t nReduced = nDuration;
    if (nPercent >= 1)
        nReduced -= static_cast<int64_t>(static_cast<float>(nReduced) * static_cast<float>(nPercent) / 100.0f);
    const int64_t nNow = IGameServerInfo::Get().GetServerTime();
    // The end is set after the permanent reduction and before the other two, so both timed
    // modifiers are compared with the same moment and their order makes no difference.
    const int64_t nEnd = nNow + nReduced;
    int64_t nResult = nReduced;
    if (pTimed != nullptr)
        nResult -= TimedPart(*pTimed, nReduced, nNow, nEnd);
    IPlayerModifiers::SActiveModifier global;
    if (IPlayerModifiers::Get().FindActiveGlobalTimeModifier(global))
        nResult -= TimedPart(global, nReduced, nNow, nEnd);
    // Modifiers worth more than the whole task finish it at once; a duration never runs backwards.
    return static_cast<int32_t>(std::clamp<int64_t>(nResult, 0, INT32_MAX));
}

int32_t CTaskDef::GetDurationForType(int32_t nDuration, int nType)
{
    STimeModifiers modifiers;
    GetTimeModifiersForType(modifiers, nType);
    // The timed modifier is filled in only when bHasTimed is set, so null is passed otherwise.
    return ApplyTimeModifiers(nDuration, modifiers.bHasTimed ? &modifiers.timed : nullptr, modifiers.nAmount,
                              modifiers.nPercent);
}

// Looks at modifiers that run out, the timed one of this type and the global one. A permanent
// reduction does not count, although it shortens the duration too.
bool CTaskDef::HasActiveTimeModifier() const
{
    STimeModifiers modifiers;
    GetTimeModifiers(modifiers);
    IPlayerModifiers::SActiveModifier global;
    return modifiers.bHasTimed || IPlayerModifiers::Get().FindActiveGlobalTimeModifier(global);
}

// The name can be empty for two reasons: the type is outside the table, or its row has no image.
void CTaskDef::GetDurationBarImage(std::string& strImage) const
{
    const STypeInfo* pType = FindType(m_nType);
    strImage = pType ? pType->szBarImage : "";
}

// Builds a parent node with up to three layers, added in the order coloured base, shading,
// picture. A layer whose sprite cannot be created is left out and the rest is still returned. Null
// means that the task has no picture name or that the parent node could not be created.
sg2d::SGNode* CTaskDef::CreateIcon() const
{
    if (m_strMenuVisualID.empty())
        return nullptr;
    IGameGraphics& graphics = IGameGraphics::Get();
    sg2d::SGNode* pNode = graphics.CreateNode();
    if (pNode == nullptr)
        return nullptr;
    if (sg2d::SGNode* pBase = graphics.CreateSprite("grpEsp_iconTareaColorBase02@2x.png"))
    {
        // The colour goes to the base layer alone, so the same base image serves tasks of
        // different colours while the picture keeps its own.
        graphics.SetColor(pBase, m_iconColor);
        graphics.SetPositionX(pBase, -2.5f);
        graphics.AddChild(pNode, pBase);
    }
    if (sg2d::SGNode* pVolume = graphics.CreateSprite("grpEsp_iconTareaVolumen02@2x.png"))
    {
        graphics.SetPositionX(pVolume, 2.0f);
        graphics.SetPositionY(pVolume, -2.0f);
        graphics.AddChild(pNode, pVolume);
    }
    if (sg2d::SGNode* pPicture = graphics.CreateSprite(m_strMenuVisualID))
        graphics.AddChild(pNode, pPicture);
    return pNode;
}

sg2d::SGNode* CTaskDef::CreateSmallIcon() const
{
    sg2d::SGNode* pIcon = CreateIcon();
    // The scale is set on the parent node, so the layers and their offsets shrink together.
    if (pIcon != nullptr)
        IGameGraphics::Get().SetScale(pIcon, 0.7f);
    return pIcon;
}
