/*
 * Loads, saves and checks quest definitions, each made of its own fields plus precondition,
 * requisites and rewards records. Load gives missing keys a default, and the Save methods leave
 * most defaults out, so the two sides must change together. Check tests the common fields, then
 * the rewards and preconditions, and finally picks the requisites check for the quest type from a
 * table. Problems are collected as text lines in strErrors, so one run can report several of them,
 * and the result returned comes from IsValid alone.
 */
#include "classes/common/data/CQuestDef.h"

#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTaskDef.h"

#include <cjson/cJSON.h>

#include <iterator>

namespace
{
// Messages bring their own leading colon, and the line break is added here: id 12 with ": Falta la
// cantidad" gives "Quest 12: Falta la cantidad" and a newline.
std::string QuestLine(int32_t nQuestId, const std::string& strMessage)
{
    return "Quest " + std::to_string(nQuestId) + strMessage + "\n";
}

bool HasTech(int32_t nTechId)
{
    // A technology counts as existing when some task definition carries its id.
    return CGameContentMgr::FindTaskDefByTech(nTechId) != nullptr;
}

// Writers of the keys that are left out when they hold their load default.
void SaveIfNot(CDefJson::CObject& writer, const char* szName, int32_t nValue, int32_t nDefault)
{
    // nDefault must equal the default in the matching Load. Otherwise a left-out key would come
    // back with a different value.
    if (nValue != nDefault)
        (void)writer.SaveProperty(szName, nValue);
}

void SaveIfAbove0(CDefJson::CObject& writer, const char* szName, int32_t nValue)
{
    // Zero and negative values are both left out, so they come back as the key's load default, for
    // example -1 for "type" and 0 for "priority".
    if (nValue > 0)
        (void)writer.SaveProperty(szName, nValue);
}

void SaveIfText(CDefJson::CObject& writer, const char* szName, const std::string& strValue)
{
    if (!strValue.empty())
        CDefJson::SaveText(writer, szName, strValue);
}

// ISO-8859-1 texts: the letters i and a with an acute accent are single bytes.
const char kValidRangeTaskTypes[] = ": La categor\xED"
                                    "a v\xE1"
                                    "lido solo es definible para quest definidas por tipo cuyos "
                                    "tipos sean Promocion, Entrenamiento o Fichaje";
// The literal is broken after \xED because a hex escape takes in every hex digit that follows, and
// the next letter, a, is one.
const char kValidRangeCategory[] = ": La categor\xED"
                                   "a v\xE1"
                                   "lido no es definible para tareas con categoria";
} // namespace

void CQuestDef::TPrecondition::Load(const THandler& handler)
{
    // Levels default to 0, ids and the category to -1. Save repeats these defaults key by key.
    handler.LoadProperty("lvl", nLvl, 0);
    handler.LoadProperty("lCat", nLCat, -1);
    handler.LoadProperty("bId", nBId, -1);
    handler.LoadProperty("blvl", nBLvl, 0);
    handler.LoadProperty("tId", nTId, -1);
    handler.LoadProperty("tLvl", nTLvl, 0);
}

cJSON* CQuestDef::TPrecondition::Save() const
{
    // The new object belongs to the caller, which has to attach or free it. A record that holds
    // just defaults still gives an object, an empty one.
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    SaveIfNot(writer, "lvl", nLvl, 0);
    SaveIfNot(writer, "lCat", nLCat, -1);
    SaveIfNot(writer, "bId", nBId, -1);
    SaveIfNot(writer, "blvl", nBLvl, 0);
    SaveIfNot(writer, "tId", nTId, -1);
    SaveIfNot(writer, "tLvl", nTLvl, 0);
    return pJson;
}

void CQuestDef::TPrecondition::Check(int32_t nQuestId, std::string& strErrors) const
{
    if (nLvl < 0)
        strErrors += QuestLine(nQuestId, ": Nivel requerido en precondicion invalido");
    // A negative id, such as the default -1, means no building is required and is not looked up.
    if (nBId >= 0 && CGameContentMgr::FindDef<CBuildingDef>(nBId) == nullptr)
        strErrors += QuestLine(nQuestId, ": ID edificio en precondicion invalido");
    if (nTId != 0 && !HasTech(nTId))
        strErrors += QuestLine(nQuestId, ": ID tecnologia en precondicion invalido");
}

void CQuestDef::TRewards::Load(const THandler& handler)
{
    handler.LoadProperty("coins", nCoins, 0);
    handler.LoadProperty("xp", nXp, 0);
    // Cleared before the array is looked for, so a definition without "items" does not keep the
    // pairs of an earlier load.
    items.clear();
    const CDefJson::CArray array = CDefJson::FindArray(handler, "items");
    if (array.HasJSON())
        CDefJson::LoadIntPairs(array, items);
}

cJSON* CQuestDef::TRewards::Save() const
{
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    SaveIfNot(writer, "coins", nCoins, 0);
    SaveIfNot(writer, "xp", nXp, 0);
    CDefJson::SaveIntPairs(writer, "items", items);
    return pJson;
}

void CQuestDef::TRewards::Check(int32_t nQuestId, std::string& strErrors) const
{
    if (nCoins < 0)
        strErrors += QuestLine(nQuestId, ": Recompensa en monedas invalida");
    if (nXp < 0)
        strErrors += QuestLine(nQuestId, ": Recompensa en experiencia invalida");
    // Each pair is an item id and its quantity. The two are tested separately, so an unknown item
    // with quantity 0 adds two lines.
    for (const auto& [nItem, nQuantity] : items)
    {
        const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItem);
        // A shop pack is also an item definition, so the lookup finds it. The cast then tells it
        // apart, since packs are not accepted as rewards.
        if (pItem == nullptr)
            strErrors += QuestLine(nQuestId, ": Id de item en recompensa invalido");
        else if (dynamic_cast<const CShopPackDef*>(pItem) != nullptr)
            strErrors += QuestLine(nQuestId, ": La id de item no puede ser de paquete");
        if (nQuantity < 1)
            strErrors += QuestLine(nQuestId, ": La cantidad de items debe ser mayor a 0");
    }
}

void CQuestDef::TRequisites::Load(const THandler& handler)
{
    // There are two kinds of default: 0 for ids, levels and amounts, and -1 for types, categories,
    // the screen and vIndx. The requisites checks compare with exactly these values to tell a
    // missing key from a given one.
    handler.LoadProperty("vIndx", nVIndx, -1);
    handler.LoadProperty("lbl", strLbl, "");
    handler.LoadProperty("lblTooltip", strLblTooltip, "");
    handler.LoadProperty("techId", nTechId, 0);
    handler.LoadProperty("lvl", nLvl, 0);
    handler.LoadProperty("taskId", nTaskId, 0);
    handler.LoadProperty("taskType", nTaskType, -1);
    handler.LoadProperty("taskTypeCat", nTaskTypeCat, -1);
    handler.LoadProperty("quantity", nQuantity, 0);
    handler.LoadProperty("qType", nQType, -1);
    handler.LoadProperty("cType", nCType, -1);
    handler.LoadProperty("itemId", nItemId, 0);
    handler.LoadProperty("adType", nAdType, -1);
    handler.LoadProperty("compType", nCompType, -1);
    handler.LoadProperty("matchCond", nMatchCond, -1);
    handler.LoadProperty("challEpId", nChallEpId, 0);
    handler.LoadProperty("formId", nFormId, 0);
    handler.LoadProperty("straId", nStraId, 0);
    handler.LoadProperty("difChall", bDifChall, false);
    handler.LoadProperty("cardCat", nCardCat, -1);
    handler.LoadProperty("luType", nLuType, -1);
    handler.LoadProperty("sfcType", nSfcType, -1);
    handler.LoadProperty("cpType", nCpType, -1);
    handler.LoadProperty("building", nBuilding, 0);
    handler.LoadProperty("screenId", nScreenId, -1);
}

cJSON* CQuestDef::TRequisites::Save() const
{
    cJSON* pJson = cJSON_CreateObject();
    CDefJson::CObject writer(pJson);
    // Each default here has to match the one in Load. A new field needs a line in both methods, or
    // it is lost when the definition is saved and loaded again.
    SaveIfNot(writer, "vIndx", nVIndx, -1);
    SaveIfText(writer, "lbl", strLbl);
    SaveIfText(writer, "lblTooltip", strLblTooltip);
    SaveIfNot(writer, "techId", nTechId, 0);
    SaveIfNot(writer, "lvl", nLvl, 0);
    SaveIfNot(writer, "taskId", nTaskId, 0);
    SaveIfNot(writer, "taskType", nTaskType, -1);
    SaveIfNot(writer, "taskTypeCat", nTaskTypeCat, -1);
    SaveIfNot(writer, "quantity", nQuantity, 0);
    SaveIfNot(writer, "qType", nQType, -1);
    SaveIfNot(writer, "cType", nCType, -1);
    SaveIfNot(writer, "itemId", nItemId, 0);
    SaveIfNot(writer, "adType", nAdType, -1);
    SaveIfNot(writer, "compType", nCompType, -1);
    SaveIfNot(writer, "matchCond", nMatchCond, -1);
    SaveIfNot(writer, "challEpId", nChallEpId, 0);
    SaveIfNot(writer, "formId", nFormId, 0);
    SaveIfNot(writer, "straId", nStraId, 0);
    if (bDifChall)
        (void)writer.SaveProperty("difChall", true);
    SaveIfNot(writer, "cardCat", nCardCat, -1);
    SaveIfNot(writer, "luType", nLuType, -1);
    SaveIfNot(writer, "sfcType", nSfcType, -1);
    SaveIfNot(writer, "cpType", nCpType, -1);
    SaveIfNot(writer, "building", nBuilding, 0);
    SaveIfNot(writer, "screenId", nScreenId, -1);
    return pJson;
}

bool CQuestDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("parentID", m_nParentID, 0);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("title", m_strTitle, "");
    reader.LoadProperty("catId", m_nCatId, 0);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("graphic", m_strGraphic, "");
    reader.LoadProperty("actionId", m_nActionId, 0);
    reader.LoadProperty("cstate", m_nCState, 1);
    reader.LoadProperty("priority", m_nPriority, 0);
    reader.LoadProperty("depre", m_bDepre, false);
    reader.LoadProperty("fType", m_nFType, -1);
    // A missing record reads as all defaults.
    CJson::Ptr emptyPrecond;
    CJson::Ptr emptyRequisites;
    CJson::Ptr emptyRewards;
    // Records that are absent still go through Load, which resets their fields, so loading a
    // definition a second time leaves nothing over from the first.
    m_precond.Load(CDefJson::ObjectOrEmpty(reader.LoadInnerObject("precond").GetJSON(), emptyPrecond));
    m_requisites.Load(CDefJson::ObjectOrEmpty(reader.LoadInnerObject("requisites").GetJSON(), emptyRequisites));
    m_rewards.Load(CDefJson::ObjectOrEmpty(reader.LoadInnerObject("rewards").GetJSON(), emptyRewards));
    return true;
}

cJSON* CQuestDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("parentID", m_nParentID);
    // Unlike parentID above, which is written even when 0, the keys from here to "depre" appear
    // just when they differ from what Load would assume.
    SaveIfText(writer, "name", m_strName);
    SaveIfText(writer, "desc", m_strDesc);
    SaveIfText(writer, "title", m_strTitle);
    SaveIfAbove0(writer, "catId", m_nCatId);
    SaveIfAbove0(writer, "type", m_nType);
    SaveIfText(writer, "graphic", m_strGraphic);
    SaveIfAbove0(writer, "actionId", m_nActionId);
    // The default is 1 here, so a state of 0 has to be written and SaveIfAbove0 would lose it.
    SaveIfNot(writer, "cstate", m_nCState, 1);
    SaveIfAbove0(writer, "priority", m_nPriority);
    SaveIfNot(writer, "fType", m_nFType, -1);
    if (m_bDepre)
        (void)writer.SaveProperty("depre", true);
    (void)writer.SaveInnerObject("precond", m_precond.Save());
    (void)writer.SaveInnerObject("requisites", m_requisites.Save());
    (void)writer.SaveInnerObject("rewards", m_rewards.Save());
    return pJson;
}

void CQuestDef::Line(std::string& strErrors, const char* szMessage) const
{
    strErrors += QuestLine(GetID(), szMessage);
}

bool CQuestDef::Check(std::string& strErrors) const
{
    // The lines added below do not affect this result, so a caller that wants to know about them
    // has to look at strErrors.
    const bool bValid = IsValid();
    if (m_nPriority < 0)
        Line(strErrors, ": La prioridad no puede ser negativa");
    if (m_nCatId < 0)
        Line(strErrors, ": El Ambito no puede ser negativo");
    // A parent id of 0 means no parent. A negative id and an unknown positive id get different
    // lines, and the lookup runs for positive ids only.
    if (m_nParentID < 0)
        Line(strErrors, ": La id del padre no puede ser negativa");
    else if (m_nParentID > 0 && CGameContentMgr::FindDef<CQuestDef>(m_nParentID) == nullptr)
        Line(strErrors, ": La id del padre es invalida");
    // Follows the same scheme as the parent: 0 means no tutorial action, and a positive id must
    // have a definition.
    if (m_nActionId < 0)
        Line(strErrors, ": La id del tutorial no puede ser negativa");
    else if (m_nActionId > 0 && CGameContentMgr::FindDef<CQuestTutorialActionDef>(m_nActionId) == nullptr)
        Line(strErrors, ": La id del tutorial es invalida");
    if (m_nFType == -1)
        Line(strErrors, ": El tipo de quest es invalida (Quest/Logro/Daily)");
    // This and the next test stand outside the table because they look for match conditions on
    // quests of the wrong type, whose own requisites check may not read nMatchCond.
    if (m_requisites.nMatchCond == kMatchWinStrike && m_nType != kTypeMatch)
        Line(strErrors, ": La condicion de victoria WIN_STRIKE solo es valida para quest de tipo Partido");
    if (m_requisites.nMatchCond == kMatchAscend && m_nType != kTypeCompetition)
        Line(strErrors, ": La condicion ASCEND solo es valida para competiciones");
    m_rewards.Check(GetID(), strErrors);
    m_precond.Check(GetID(), strErrors);
    using TCheck = void (CQuestDef::*)(std::string&) const;
    // The entries must follow the numeric order of the quest types, since the index is m_nType -
    // kTypeTask. Types that need nothing but an amount share CheckAmountRequisites, and each still
    // needs its own entry.
    static const TCheck s_checks[] = {
        &CQuestDef::CheckTaskRequisites,         &CQuestDef::CheckItemsRequisites,
        &CQuestDef::CheckMatchRequisites,        &CQuestDef::CheckCompetitionRequisites,
        &CQuestDef::CheckAmountRequisites,       &CQuestDef::CheckTechRequisites,
        &CQuestDef::CheckAmountRequisites,       &CQuestDef::CheckAmountRequisites,
        &CQuestDef::CheckAmountRequisites,       &CQuestDef::CheckVisitScreenRequisites,
        &CQuestDef::CheckLineUpRequisites,       &CQuestDef::CheckChangeStrategyRequisites,
        &CQuestDef::CheckChangeProfileRequisites};
    // This ties the 13 entries to kTypeLast. The index below then fits the whole range as long as
    // kTypeTask is 1: type 13 uses entry 12.
    static_assert(std::size(s_checks) == kTypeLast, "one requisites check per quest type");
    // The range test comes before the table access, so a missing type, which loads as -1, gives a
    // line instead of an index outside the array.
    if (m_nType >= kTypeTask && m_nType <= kTypeLast)
        (this->*s_checks[m_nType - kTypeTask])(strErrors);
    else
        Line(strErrors, ": Tipo incorrecto");
    return bValid;
}

void CQuestDef::CheckTaskRequisites(std::string& strErrors) const
{
    const TRequisites& r = m_requisites;
    if (r.nQType == -1)
        Line(strErrors, ": Tipo de Cantidad invalido (Counter/Now)");
    if (r.nCType == -1)
        Line(strErrors, ": Tipo de Completitud invalido (START/FINISH)");
    // A task can be named in three ways, tried in this order: technology, task id, task type. The
    // first one set decides which other keys are allowed. With a technology the goal is a level,
    // so techId 5 with lvl 3 and the Now quantity type passes this block, while adding a quantity
    // or a task type adds a line.
    if (r.nTechId != 0)
    {
        if (!HasTech(r.nTechId))
            Line(strErrors, ": Id Tecnologia incorrecta");
        if (r.nTaskId != 0)
            Line(strErrors, ": No se puede definir taskID");
        if (r.nTaskType != -1)
            Line(strErrors, ": No se puede definir tipo de tarea");
        if (r.nQuantity != 0)
            Line(strErrors, ": No se puede definir cantidad");
        if (r.nLvl == 0)
            Line(strErrors, ": falta el nivel de tecnologia");
        if (r.nQType != kQuantityNow)
            Line(strErrors, ": count type invalido, no puede ser distinto de Now");
    }
    else if (r.nTaskId != 0)
    {
        // A single task needs a quantity and the Now quantity type, and no level, since levels go
        // with technologies. The technology id is known to be 0 in this branch.
        if (CGameContentMgr::FindDef<CTaskDef>(r.nTaskId) == nullptr)
            Line(strErrors, ": Id task incorrecta");
        if (r.nTaskType != -1)
            Line(strErrors, ": No se puede definir tipo de tarea");
        if (r.nQuantity == 0)
            Line(strErrors, ": Falta la cantidad");
        if (r.nLvl != 0)
            Line(strErrors, ": No se puede definir el nivel de tecnologia");
        if (r.nQType != kQuantityNow)
            Line(strErrors, ": count type invalido, no puede ser distinto de Now");
    }
    else if (r.nTaskType == -1)
    {
        // None of the three ways is set, so the quest names no task at all.
        Line(strErrors, ": El tipo de tarea no es correcto");
    }
    else
    {
        // For a task type either quantity type is accepted, unlike in the two branches above.
        if (r.nQuantity == 0)
            Line(strErrors, ": Falta la cantidad");
        if (r.nLvl != 0)
            Line(strErrors, ": No se puede definir el nivel de tecnologia");
    }
    // A category narrows down a task type, so it has no meaning on its own.
    if (r.nTaskTypeCat != -1 && r.nTaskType == -1)
        Line(strErrors, ": La categoria solo se aplica a las quest definidas por tipo de tarea");
    // A vIndx of 0 or more is allowed for three task types and only without a category. Both tests
    // run, so a quest that breaks both rules gets two lines.
    if (r.nVIndx >= 0)
    {
        if (r.nTaskType != CTaskDef::kPlayerSearch && r.nTaskType != CTaskDef::kSigning &&
            r.nTaskType != CTaskDef::kCardTraining)
            Line(strErrors, kValidRangeTaskTypes);
        if (r.nTaskTypeCat != -1)
            Line(strErrors, kValidRangeCategory);
    }
}

void CQuestDef::CheckItemsRequisites(std::string& strErrors) const
{
    const TRequisites& r = m_requisites;
    if (r.nQType == -1)
        Line(strErrors, ": Tipo de Cantidad invalido (Counter/Now)");
    if (r.nAdType == -1)
        Line(strErrors, ": Tipo de adquisicion invalida (GET/STORE/USE)");
    // Together with the next test this separates an unknown id from a missing one, so at most one
    // of the two lines appears.
    if (r.nItemId != 0 && CGameContentMgr::FindDef<CItemDef>(r.nItemId) == nullptr)
        Line(strErrors, ": id de item es incorrecta");
    if (r.nItemId == 0)
        Line(strErrors, ": falta id de item");
    if (r.nQuantity == 0)
        Line(strErrors, ": Falta la cantidad");
}

void CQuestDef::CheckMatchRequisites(std::string& strErrors) const
{
    const TRequisites& r = m_requisites;
    if (r.nQuantity == 0)
        Line(strErrors, ": Falta la cantidad");
    if (r.nQType == -1)
        Line(strErrors, ": Tipo de Cantidad invalido (Counter/Now)");
    if (r.nMatchCond == -1)
        Line(strErrors, ": Tipo de condicion invalida (PLAY/WIN/WIN_STRIKE/CHANGES/GOALS)");
    // Formation and strategy are optional: 0 means the quest does not ask for one, and any other
    // id must have a definition.
    if (r.nFormId != 0 && CGameContentMgr::FindDef<CFormationDef>(r.nFormId) == nullptr)
        Line(strErrors, ": ID de formacion incorrecta");
    if (r.nStraId != 0 && CGameContentMgr::FindDef<CStrategyDef>(r.nStraId) == nullptr)
        Line(strErrors, ": ID de estrategia incorrecta");
    // Streaks, strategies, formations and vIndx all need the Now quantity type. A Counter quest
    // that sets both a strategy and a formation gets a line for each.
    if (r.nQType == kQuantityCounter)
    {
        if (r.nMatchCond == kMatchWinStrike)
            Line(strErrors, ": La racha de victorias debe tener tipo de cantidad Now");
        if (r.nStraId != 0)
            Line(strErrors, ": Tipo de Cantidad Counter no soportado con strategia");
        if (r.nFormId != 0)
            Line(strErrors, ": Tipo de Cantidad Counter no soportado con formacion");
        if (r.nVIndx >= 0)
            Line(strErrors, ": 'deasfios validos' debe tener tipo de cantidad Now");
    }
    // The default competition type -1 also lands here, so vIndx and bDifChall need the challenge
    // type to be set explicitly.
    if (r.nCompType != CChampionshipDef::kChallenge)
    {
        if (r.nVIndx >= 0)
            Line(strErrors, ": 'deasfios validos' solo es valido para desafios");
        if (r.bDifChall)
            Line(strErrors, ": No se pude poner desafios distintos en partidos q no son de desafio");
    }
    // This is tested whatever the competition type, so a quest outside challenges with an
    // unsuitable condition gets this line as well as the one above.
    if (r.bDifChall && r.nMatchCond != kMatchPlay && r.nMatchCond != kMatchWin && r.nMatchCond != kMatchWinStrike)
        Line(strErrors, ": Desafios distintos solso valido para PLAY, WIN o WIN_STRIKE");
}

void CQuestDef::CheckCompetitionRequisites(std::string& strErrors) const
{
    const TRequisites& r = m_requisites;
    if (r.nQuantity == 0)
        Line(strErrors, ": Falta la cantidad");
    if (r.nCompType == -1)
        Line(strErrors, ": Tipo de Competicion invalido");
    // The test is a range, so it depends on the numeric order of the match condition values. The
    // default -1 must stay outside it.
    if (r.nMatchCond < kMatchPlay || r.nMatchCond > kMatchWin)
        Line(strErrors, ": Tipo de condicion invalido (PLAY/WIN/ASCEND)");
    // Promotion is a single event in a league: it needs a card category, a quantity of exactly 1
    // and the Counter type. A quantity of 3, for example, adds a line even if the rest is right.
    if (r.nMatchCond == kMatchAscend)
    {
        if (r.nCompType != CChampionshipDef::kLeague)
            Line(strErrors, ": Tipo de condicion ASCEND solo es valido para ligas");
        if (r.nCardCat == -1)
            Line(strErrors, ": Tipo de condicion ASCEND necesita una categoria valida");
        if (r.nQuantity != 1)
            Line(strErrors, ": Tipo de condicion ASCEND solo admite 1 como cantidad");
        if (r.nQType != kQuantityCounter)
            Line(strErrors, ": Tipo de condicion ASCEND solo admite Counter como tipo de cantidad");
    }
    // Counter is limited to leagues, and there to winning or ascending. An ascend quest with
    // Counter outside a league therefore gets two lines, one from the block above and one from
    // here.
    if (r.nQType == kQuantityCounter)
    {
        if (r.nCompType == CChampionshipDef::kLeague && r.nMatchCond != kMatchAscend && r.nMatchCond != kMatchWin)
            Line(strErrors, ": el parametro Counter solo es valido para ligas WIN/ASCEND");
        else if (r.nCompType != CChampionshipDef::kLeague)
            Line(strErrors, ": el parametro Counter solo es valido para ligas");
    }
}

void CQuestDef::CheckAmountRequisites(std::string& strErrors) const
{
    // An absent "quantity" loads as 0, so this test finds a missing key. Four entries of the table
    // in Check lead here.
    if (m_requisites.nQuantity == 0)
        Line(strErrors, ": Falta la cantidad");
}

void CQuestDef::CheckTechRequisites(std::string& strErrors) const
{
    const TRequisites& r = m_requisites;
    // The id has to be present and known. The two tests exclude each other, so a missing id is not
    // reported as unknown too.
    if (r.nBuilding != 0 && CGameContentMgr::FindDef<CBuildingDef>(r.nBuilding) == nullptr)
        Line(strErrors, ": La Id de edificio es invalida");
    if (r.nBuilding == 0)
        Line(strErrors, ": falta id de edificio");
    // The goal is a level, so no quantity is asked for here.
    if (r.nLvl == 0)
        Line(strErrors, ": falta el nivel de tecnologia");
}

void CQuestDef::CheckVisitScreenRequisites(std::string& strErrors) const
{
    if (m_requisites.nQuantity == 0)
        Line(strErrors, ": falta cantidad");
    // Only the upper end is tested, so the default -1 passes and the screen may be left out.
    if (m_requisites.nScreenId > kMaxScreenId)
        Line(strErrors, ": id de pantalla incorrecta");
}

void CQuestDef::CheckLineUpRequisites(std::string& strErrors) const
{
    if (m_requisites.nQuantity == 0)
        Line(strErrors, ": falta cantidad");
    // Has no default that would do: an absent "luType" loads as -1 and is reported.
    if (m_requisites.nLuType == -1)
        Line(strErrors, ": Tipo de alineacion invalida (TEAM/BENCH)");
}

void CQuestDef::CheckChangeStrategyRequisites(std::string& strErrors) const
{
    if (m_requisites.nQuantity == 0)
        Line(strErrors, ": falta cantidad");
    // The kind of change must be given, since -1 is what an absent "sfcType" loads as.
    if (m_requisites.nSfcType == -1)
        Line(strErrors, ": Tipo de cambio invalido (STRATEGY/FORMATION)");
}

void CQuestDef::CheckChangeProfileRequisites(std::string& strErrors) const
{
    if (m_requisites.nQuantity == 0)
        Line(strErrors, ": falta cantidad");
    // Tests "cpType" in the same way. It is independent of the quantity, so an empty requisites
    // record gets both lines.
    if (m_requisites.nCpType == -1)
        Line(strErrors, ": Tipo de cambio invalido (NAME/KIT)");
}
