/*
 * Reads design JSON through the snapshot handlers and decides what happens when a structure is
 * missing or of the wrong type. The checks share one static pointer to the innermost open refusal
 * scope. With a scope open, a failed check goes to NoteRefusal, which stores the first refusal
 * with its path; with none, the check logs or raises itself, or leaves the matter to the handler.
 * Either way the caller gets a default or an empty handler, so loading can run on to its end. The
 * save helpers write the same lists and pairs back.
 */
#include "classes/common/data/CDefJson.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <cjson/cJSON.h>

namespace
{
const char* const kElementPlace = "CDataSnapshot::CArrayItemHandler::LoadElement";
const char* const kObjectPlace = "CDataSnapshot::CObjectItemHandler::LoadProperty";

bool IsContainer(const cJSON* pNode)
{
    return CJson::IsArray(pNode) || CJson::IsObject(pNode);
}

bool IsNumberOrArray(const cJSON* pNode)
{
    // An array read as a number gives 0 without complaint, as the handlers read it.
    return CJson::IsNumber(pNode) || CJson::IsArray(pNode);
}

// Depth-first search by node address, not by content. The path is put together on the way back
// from the match: "costs" becomes "[1].costs" and then "upgrades[1].costs". Returns true with an
// empty path when both nodes are the same.
bool FindPath(const cJSON* pFrom, const cJSON* pNode, std::string& strPath)
{
    if (pFrom == pNode)
        return true;
    int nIndex = 0;
    for (const cJSON* pChild = IsContainer(pFrom) ? pFrom->child : nullptr; pChild; pChild = pChild->next, ++nIndex)
    {
        std::string strStep = CJson::IsObject(pFrom) ? std::string(pChild->string ? pChild->string : "")
                                                     : "[" + std::to_string(nIndex) + "]";
        std::string strRest;
        if (FindPath(pChild, pNode, strRest))
        {
            // An index step follows its parent without a dot, and so does an empty rest, which
            // means that the child itself is the node sought.
            strPath = strStep + (strRest.empty() || strRest[0] == '[' ? "" : ".") + strRest;
            return true;
        }
    }
    return false;
}
} // namespace

// Scopes nest as a stack: each remembers the one it covers, and the destructor puts that one back.
// They must therefore close in the reverse order of opening. The entry is only borrowed and has to
// outlive the scope, since NoteRefusal searches it for paths.
CDefJson::CRefusalScope::CRefusalScope(const cJSON* pEntry) : m_pEntry(pEntry), m_pOuter(ms_pScope)
{
    ms_pScope = this;
}

CDefJson::CRefusalScope::~CRefusalScope()
{
    ms_pScope = m_pOuter;
}

std::string CDefJson::CRefusalScope::GetRefusal() const
{
    // A refusal noted by a check names its member and so goes before a captured raise, which has
    // only a place and a code. Empty when there was neither.
    if (!m_strRefusal.empty() || !m_capture.HasCaptured())
        return m_strRefusal;
    return m_capture.GetWhere() + " (code " + std::to_string(m_capture.GetCode()) + ")";
}

std::string CDefJson::PathTo(const cJSON* pRoot, const cJSON* pNode)
{
    std::string strPath;
    return pNode != nullptr && FindPath(pRoot, pNode, strPath) ? strPath : std::string();
}

bool CDefJson::NoteRefusal(const cJSON* pContainer, const char* szName, int nIndex, const char* szWhat)
{
    if (ms_pScope == nullptr)
        return false;
    // Only the first refusal is kept, as later ones may merely follow from it. The result is still
    // true for those, so that the caller stays silent.
    if (ms_pScope->m_strRefusal.empty())
    {
        // The container's path comes first, then the member: the name "costs" in upgrades[1] gives
        // "upgrades[1].costs", and index 2 in upgrades gives "upgrades[2]". A container outside
        // the entry adds no path, leaving just the last step.
        const std::string strPath = PathTo(ms_pScope->m_pEntry, pContainer);
        const std::string strStep = szName ? std::string(szName) : "[" + std::to_string(nIndex) + "]";
        const bool bDot = szName != nullptr && !strPath.empty();
        ms_pScope->m_strRefusal = strPath + (bDot ? "." : "") + strStep + ": " + szWhat;
    }
    return true;
}

bool CDefJson::RefusesElement(const CArray& array, int nIndex, bool (*isType)(const cJSON*), const char* szWhat)
{
    if (ms_pScope == nullptr || !array.HasJSON())
        return false;
    const cJSON* pElement = cJSON_GetArrayItem(array.GetJSON(), nIndex);
    // The order matters: NoteRefusal runs only for an element that is present and of the wrong
    // type. A missing element is no refusal and reads as the default.
    return pElement != nullptr && !isType(pElement) && NoteRefusal(array.GetJSON(), nullptr, nIndex, szWhat);
}

CDefJson::CObject CDefJson::Object(const cJSON* pJson)
{
    // The handlers take mutable nodes; the definitions' loads only read through them.
    return CObject(const_cast<cJSON*>(pJson));
}

CDefJson::CArray CDefJson::FindArray(const CObject& object, const char* szName)
{
    return object.HasJSON() ? object.LoadInnerArray(szName) : CArray();
}

CDefJson::CArray CDefJson::RequireArray(const CObject& object, const char* szName)
{
    CArray array = FindArray(object, szName);
    // Nothing is raised here, unlike in RequireObject: the exception comes from the empty handler
    // once its Length is asked.
    if (!array.HasJSON() && !NoteRefusal(object.GetJSON(), szName, -1, "no array"))
        g_pLogFunc("ERROR", "CDefJson::RequireArray(): bad design data: no array: %s", szName);
    return array;
}

CDefJson::CObject CDefJson::RequireObject(const CObject& object, const char* szName, CJson::Ptr& holder)
{
    CObject inner = object.HasJSON() ? object.LoadInnerObject(szName) : CObject();
    if (inner.HasJSON())
        return inner;
    if (!NoteRefusal(object.GetJSON(), szName, -1, "no object"))
    {
        g_pLogFunc("ERROR", "CDefJson::RequireObject(): bad design data: no object: %s", szName);
        CKeloException::Raise(kObjectPlace, 0);
    }
    // The holder owns the substitute object, so the returned handler is valid only while the
    // holder lives and is not reset. Two handlers in use at the same time need a holder each.
    return ObjectOrEmpty(nullptr, holder);
}

CDefJson::CObject CDefJson::ObjectOrEmpty(cJSON* pNode, CJson::Ptr& holder)
{
    if (CJson::IsObject(pNode))
        return CObject(pNode);
    holder.reset(cJSON_CreateObject());
    return CObject(holder.get());
}

CDefJson::CArray CDefJson::ArrayAt(const CArray& array, int nIndex)
{
    CArray inner = array.HasJSON() ? array.LoadInnerArray(nIndex) : CArray();
    // An object passes this test as well as an array; a number or text does not.
    if (inner.HasJSON() && !IsContainer(inner.GetJSON()))
    {
        if (!NoteRefusal(array.GetJSON(), nullptr, nIndex, "no array"))
            CKeloException::Raise(kElementPlace, 2);
        return CArray();
    }
    return inner;
}

CDefJson::CObject CDefJson::ObjectAt(const CArray& array, int nIndex)
{
    if (!array.HasJSON())
        return CObject();
    CObject inner = array.LoadInnerObject(nIndex);
    // The range test tells a missing element from one of the wrong type: index 3 of a
    // three-element array gives an empty handler silently, while a number at index 1 is refused or
    // raised.
    if (!inner.HasJSON() && nIndex < array.Length() && !NoteRefusal(array.GetJSON(), nullptr, nIndex, "no object"))
        CKeloException::Raise(kElementPlace, 2);
    return inner;
}

int32_t CDefJson::IntAt(const CArray& array, int nIndex, int32_t nDefault)
{
    // Starts at the default, so an empty array handler, which skips the read below, still gives a
    // defined value.
    int nValue = nDefault;
    if (RefusesElement(array, nIndex, &IsNumberOrArray, "no number"))
        return nDefault;
    if (array.HasJSON())
        (void)array.LoadElement(nIndex, nValue, nDefault);
    return nValue;
}

float CDefJson::FloatAt(const CArray& array, int nIndex, float fDefault)
{
    float fValue = fDefault;
    if (RefusesElement(array, nIndex, &CJson::IsNumber, "no number"))
        return fDefault;
    if (array.HasJSON())
        (void)array.LoadElement(nIndex, fValue, fDefault);
    return fValue;
}

std::string CDefJson::TextAt(const CArray& array, int nIndex)
{
    std::string strValue;
    if (RefusesElement(array, nIndex, &CJson::IsString, "no text"))
        return strValue;
    if (array.HasJSON())
        (void)array.LoadElement(nIndex, strValue, "");
    return strValue;
}

void CDefJson::LoadIntList(const CObject& object, const char* szName, std::vector<int32_t>& values)
{
    LoadIntList(RequireArray(object, szName), values);
}

void CDefJson::LoadIntListIfArray(const CObject& object, const char* szName, std::vector<int32_t>& values)
{
    const CArray array = FindArray(object, szName);
    values.clear();
    // The guard keeps an absent optional list silent, because Length raises on an empty handler.
    if (array.HasJSON())
        LoadIntList(array, values);
}

void CDefJson::LoadIntList(const CArray& array, std::vector<int32_t>& values)
{
    values.clear();
    // Left unguarded on purpose of the required form: an empty handler raises here and gives 0,
    // which leaves the list empty.
    const int nLength = array.Length();
    for (int i = 0; i < nLength; ++i)
        values.push_back(IntAt(array, i));
}

void CDefJson::SaveIntList(CObject& object, const char* szName, const std::vector<int32_t>& values)
{
    CArray array = object.SaveInnerArray(szName);
    for (int32_t nValue : values)
        (void)array.SaveElement(nValue);
}

void CDefJson::AppendInts(CArray& array, std::initializer_list<int32_t> values)
{
    CArray inner = array.SaveInnerArray();
    for (int32_t nValue : values)
        (void)inner.SaveElement(nValue);
}

void CDefJson::LoadIntPairs(const CArray& pairs, std::map<int32_t, int32_t>& values)
{
    values.clear();
    const int nLength = pairs.Length();
    for (int i = 0; i < nLength; ++i)
    {
        const CArray pair = ArrayAt(pairs, i);
        // An entry that is no container is skipped, but a short one still counts: [[3,10],[4]]
        // gives 3 the value 10 and 4 the value 0.
        if (pair.HasJSON())
            values[IntAt(pair, 0)] = IntAt(pair, 1);
    }
}

void CDefJson::SaveIntPairs(CObject& object, const char* szName, const std::map<int32_t, int32_t>& values)
{
    CArray array = object.SaveInnerArray(szName);
    SaveIntPairs(array, values);
}

void CDefJson::SaveIntPairs(CArray& array, const std::map<int32_t, int32_t>& values)
{
    // The map is walked by rising key, so pairs are saved in key order whatever their order was in
    // the file that was read.
    for (const auto& [nKey, nValue] : values)
        AppendInts(array, {nKey, nValue});
}
