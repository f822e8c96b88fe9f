/*
 * Keeps JSON objects under string keys and moves values between them and storable objects.
 * Handlers are light views of cJSON nodes: the tree belongs to its stored item, or to a handler
 * whose m_bOwnsJSON is set. Saving builds a node in SaveObject, lets the object fill it through a
 * handler, and gives it to StoreNode. Loading goes through LoadKeyObject, which brings old data up
 * to date and checks the type before the object reads it. Errors go to Raise, and the code after
 * it still leaves by a defined path if Raise returns. Replacing a key or calling Clear invalidates
 * handlers into the old tree.
 */
#include "KeloFramework/classes/core/CDataSnapshot.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/IStorableObject.h"
#include "KeloFramework/classes/core/KeloLog.h"

#include <cjson/cJSON.h>

#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>

// Shared by all snapshots: the data version that stored items are compared with, the count of
// members LoadMember found unfit, the factory, and the upgrade functions by object type.
int CDataSnapshot::ms_nDataVersion = 0;
int CDataSnapshot::ms_nRefusedValues = 0;
CDataSnapshot::ObjectFactoryDelegate CDataSnapshot::ms_objectFactory;
std::map<int, CDataSnapshot::DataFixDelegate> CDataSnapshot::ms_dataFixMap;

namespace
{
const char* const kVersionData = "VERSION_DATA";
const char* const kObjType = "OBJTYPE";

const char* const kSetStorageItem = "CDataSnapshot::SetStorageItem";
const char* const kGetStorageItem = "CDataSnapshot::GetStorageItem";
const char* const kLoadKeyObject = "CDataSnapshot::LoadKeyObject";
const char* const kGetValueObject = "CDataSnapshot::CDataItemHandler::GetValueObject";
const char* const kGetValueArray = "CDataSnapshot::CDataItemHandler::GetValueArray";
const char* const kObjSaveProperty = "CDataSnapshot::CObjectItemHandler::SaveProperty";
const char* const kObjEditProperty = "CDataSnapshot::CObjectItemHandler::EditProperty";
const char* const kObjLoadProperty = "CDataSnapshot::CObjectItemHandler::LoadProperty";
const char* const kObjSaveInnerArray = "CDataSnapshot::CObjectItemHandler::SaveInnerArray";
const char* const kObjSaveInnerObject = "CDataSnapshot::CObjectItemHandler::SaveInnerObject";
const char* const kObjEditInnerObject = "CDataSnapshot::CObjectItemHandler::EditInnerObject";
const char* const kObjLoadInnerArray = "CDataSnapshot::CObjectItemHandler::LoadInnerArray";
const char* const kObjLoadInnerObject = "CDataSnapshot::CObjectItemHandler::LoadInnerObject";
const char* const kObjGetObjType = "CDataSnapshot::CObjectItemHandler::GetObjType";
const char* const kArrSaveElement = "CDataSnapshot::CArrayItemHandler::SaveElement";
const char* const kArrLoadElement = "CDataSnapshot::CArrayItemHandler::LoadElement";
const char* const kArrSaveInnerArray = "CDataSnapshot::CArrayItemHandler::SaveInnerArray";
const char* const kArrSaveInnerObject = "CDataSnapshot::CArrayItemHandler::SaveInnerObject";
const char* const kArrLength = "CDataSnapshot::CArrayItemHandler::Length";
const char* const kArrLoadInnerArray = "CDataSnapshot::CArrayItemHandler::LoadInnerArray";
const char* const kArrLoadInnerObject = "CDataSnapshot::CArrayItemHandler::LoadInnerObject";

void Raise(const char* szWhere, int nCode)
{
    CKeloException::Raise(szWhere, nCode);
}

cJSON* CreateBool(bool bValue)
{
    return cJSON_CreateBool(bValue ? 1 : 0);
}

// The integer value of any node: booleans count as 1 and 0 however they were made.
int IntegerValue(const cJSON* pNode)
{
    // The node's type decides, not valueint: cJSON's own parser sets valueint to 1 for true, while
    // cJSON_CreateTrue leaves it at 0.
    if (CJson::IsBool(pNode))
        return CJson::IsTrue(pNode) ? 1 : 0;
    return pNode->valueint;
}

double FloatingValue(const cJSON* pNode)
{
    // A node of another type gives 0, not the caller's default.
    return CJson::IsNumber(pNode) ? pNode->valuedouble : 0.0;
}

std::string TextOr(const cJSON* pNode, const std::string& strDefault)
{
    return CJson::IsString(pNode) ? std::string(pNode->valuestring) : strDefault;
}

float NarrowToFloat(double fValue)
{
    // Converting a double beyond the float range is undefined in C++, so such values become
    // infinities first: 1e39 gives +infinity. LoadProperty has already turned these away, but
    // array elements arrive here unchecked. NaN fails both comparisons and passes through the
    // cast.
    if (fValue > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (fValue < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(fValue);
}

// Adds the node as a member of the object; on failure the node is deleted.
bool AddToObject(cJSON* pObject, const char* szName, cJSON* pNode)
{
    assert(szName && "a member name is required");
    // Takes ownership of pNode whatever happens. A null node counts as a failure, so callers can
    // pass the result of a cJSON_Create call without checking it.
    if (pNode == nullptr || szName == nullptr || !CJson::IsObject(pObject) ||
        !cJSON_AddItemToObject(pObject, szName, pNode))
    {
        cJSON_Delete(pNode);
        return false;
    }
    return true;
}

bool AddToArray(cJSON* pArray, cJSON* pNode)
{
    // Same contract as AddToObject: the node ends up in the array or is deleted, and the caller
    // must not free it.
    if (pNode == nullptr || !CJson::IsArray(pArray) || !cJSON_AddItemToArray(pArray, pNode))
    {
        cJSON_Delete(pNode);
        return false;
    }
    return true;
}

// The new object of SaveInnerObject: the given node or a new one, with "OBJTYPE" unless the type is -1.
cJSON* NewInnerObject(cJSON* pJSON, int nObjType)
{
    assert((pJSON == nullptr || CJson::IsObject(pJSON)) && "SaveInnerObject takes an object");
    cJSON* pObject = pJSON ? pJSON : cJSON_CreateObject();
    // Written before the caller fills the object, so the type comes ahead of the members added
    // later. A failed allocation is returned as null and turned into a failure by the AddMember or
    // Append that follows.
    if (pObject && nObjType != -1)
        AddToObject(pObject, kObjType, CJson::CreateNumber(nObjType));
    return pObject;
}

// What is wrong with a member for a value of each kind: nothing, a type the lenient reading converts (it is read so,
// and logged), or a number out of the value's range (the default is kept). Whole numbers run from -2^31 to 2^32-1,
// so that unsigned values fit as well.
struct SRefusal
{
    const char* szReason = nullptr;
    bool bKeepDefault = false;
};

SRefusal NumberRefusal(const cJSON* pNode, double fMin, double fMax, const char* szRange)
{
    // A wrong type is logged but still read, so bKeepDefault is false. A number outside the
    // limits, which are themselves allowed, keeps the default: for a whole number 4294967295
    // passes and 4294967296 does not.
    if (!CJson::IsNumber(pNode))
        return {"not a number", false};
    const double fValue = pNode->valuedouble;
    // NaN would slip through the two comparisons, as both are false for it; isfinite catches it.
    if (!std::isfinite(fValue) || fValue < fMin || fValue > fMax)
        return {szRange, true};
    return {};
}

SRefusal BoolRefusal(const cJSON* pNode)
{
    return CJson::IsBool(pNode) || CJson::IsNumber(pNode) ? SRefusal{} : SRefusal{"not a boolean", false};
}

SRefusal IntegerRefusal(const cJSON* pNode)
{
    // Booleans pass without a warning, since IntegerValue reads them as 1 and 0.
    return CJson::IsBool(pNode) ? SRefusal{}
                                : NumberRefusal(pNode, -2147483648.0, 4294967295.0, "a whole number out of range");
}

SRefusal FloatRefusal(const cJSON* pNode)
{
    return NumberRefusal(pNode, -FLT_MAX, FLT_MAX, "a number out of range");
}

SRefusal DoubleRefusal(const cJSON* pNode)
{
    // With these limits only a value that is not finite is refused, such as the infinity strtod
    // returns for 1e999.
    return NumberRefusal(pNode, -DBL_MAX, DBL_MAX, "a number out of range");
}

SRefusal TextRefusal(const cJSON* pNode)
{
    // A member that is not a text is marked for reading all the same, but TextOr then returns the
    // default, so the result is the default either way.
    return CJson::IsString(pNode) && pNode->valuestring ? SRefusal{} : SRefusal{"not a text", false};
}

bool IsNumberOrArray(const cJSON* pNode)
{
    // An array is accepted where an integer element is read; it yields its valueint, which cJSON
    // leaves at 0.
    return CJson::IsNumber(pNode) || CJson::IsArray(pNode);
}
} // namespace

// ---- CDataItemHandler ----

CDataSnapshot::CDataItemHandler::CDataItemHandler(const CDataItemHandler& other)
    : m_pszKey(other.m_pszKey), m_pJSON(other.m_pJSON), m_pSnapshot(other.m_pSnapshot), m_bOwnsJSON(false)
{
}

// Takes over the duty to delete the tree, if the source had it. The source keeps its pointer but
// is now a plain view, usable while the new owner lives. A copy, in contrast, does not own the
// tree and must not outlive the owner.
CDataSnapshot::CDataItemHandler::CDataItemHandler(CDataItemHandler&& other) noexcept
    : m_pszKey(other.m_pszKey), m_pJSON(other.m_pJSON), m_pSnapshot(other.m_pSnapshot), m_bOwnsJSON(other.m_bOwnsJSON)
{
    other.m_bOwnsJSON = false;
}

CDataSnapshot::CDataItemHandler& CDataSnapshot::CDataItemHandler::operator=(const CDataItemHandler& other)
{
    Assign(other, false);
    return *this;
}

CDataSnapshot::CDataItemHandler& CDataSnapshot::CDataItemHandler::operator=(CDataItemHandler&& other) noexcept
{
    Assign(other, other.m_bOwnsJSON);
    // On a self-move Assign changes nothing, and clearing the flag would leak the tree.
    if (this != &other)
        other.m_bOwnsJSON = false;
    return *this;
}

void CDataSnapshot::CDataItemHandler::Assign(const CDataItemHandler& other, bool bOwnsJSON)
{
    if (this == &other)
        return;
    // The old tree goes before the new pointer is taken, so other must not view a node inside the
    // tree owned here.
    if (m_bOwnsJSON)
        cJSON_Delete(m_pJSON);
    m_pszKey = other.m_pszKey;
    m_pJSON = other.m_pJSON;
    m_pSnapshot = other.m_pSnapshot;
    m_bOwnsJSON = bOwnsJSON;
}

CDataSnapshot::CDataItemHandler::~CDataItemHandler()
{
    if (m_bOwnsJSON)
        cJSON_Delete(m_pJSON);
}

bool CDataSnapshot::CDataItemHandler::CheckJSON(const char* szWhere) const
{
    // Lookups that find nothing return handlers without a node; this check turns later use of one
    // into an error report and a false result.
    if (m_pJSON)
        return true;
    Raise(szWhere, 0);
    return false;
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CDataItemHandler::GetValueObject() const
{
    // Having no node is not an error here and gives an empty handler; a node of another type is
    // one.
    if (m_pJSON && !CJson::IsObject(m_pJSON))
    {
        Raise(kGetValueObject, 1);
        return CObjectItemHandler();
    }
    return CObjectItemHandler(m_pszKey, m_pJSON, m_pSnapshot);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CDataItemHandler::GetValueArray() const
{
    if (m_pJSON && !CJson::IsArray(m_pJSON))
    {
        Raise(kGetValueArray, 1);
        return CArrayItemHandler();
    }
    return CArrayItemHandler(m_pszKey, m_pJSON, m_pSnapshot);
}

int CDataSnapshot::CDataItemHandler::GetValueInt() const
{
    assert(CJson::IsNumber(m_pJSON) && "GetValueInt needs a number");
    // In builds without asserts a missing node gives 0 and a boolean gives 1 or 0.
    return m_pJSON ? IntegerValue(m_pJSON) : 0;
}

CDataSnapshot::CDataItemHandler CDataSnapshot::CDataItemHandler::operator[](const char* szName) const
{
    assert(CJson::IsObject(m_pJSON) && "operator[] needs an object");
    // A missing member gives a handler without a node instead of an error.
    return CDataItemHandler(CJson::FindMember(m_pJSON, szName), m_pSnapshot);
}

void CDataSnapshot::CDataItemHandler::DeleteProperty(const char* szName)
{
    assert(CJson::IsObject(m_pJSON) && "DeleteProperty needs an object");
    // The member is detached first because cJSON_Delete also frees the siblings linked after a
    // node, and the parent would keep pointing at freed memory. Handlers to the deleted member are
    // invalid afterwards.
    if (cJSON* pMember = CJson::FindMember(m_pJSON, szName))
        cJSON_Delete(cJSON_DetachItemViaPointer(m_pJSON, pMember));
}

void CDataSnapshot::CDataItemHandler::ToString(std::string& strOut, bool bFormatted) const
{
    strOut.clear();
    CJsonPrinter::Append(strOut, m_pJSON, bFormatted);
}

// ---- CObjectItemHandler ----

CDataSnapshot::CObjectItemHandler::CObjectItemHandler(cJSON* pJSON, CDataSnapshot* pSnapshot)
    : CDataItemHandler(nullptr, CJson::IsObject(pJSON) ? pJSON : nullptr, pSnapshot, false)
{
}

// Saves an object into a tree of its own, outside any snapshot; the tree is freed with this
// handler. The result of SaveToSnapshot is dropped, so after a failed save the handler holds
// whatever was written until then.
CDataSnapshot::CObjectItemHandler::CObjectItemHandler(const IStorableObject& object)
    : CDataItemHandler(nullptr, cJSON_CreateObject(), nullptr, true)
{
    (void)object.SaveToSnapshot(*this);
}

cJSON* CDataSnapshot::CObjectItemHandler::Member(const char* szName) const
{
    return CJson::FindMember(m_pJSON, szName);
}

bool CDataSnapshot::CObjectItemHandler::AddMember(const char* szName, cJSON* pNode)
{
    // Adds without looking for a member of the same name, so saving a name twice leaves two
    // entries. EditProperty is the way to change an existing value.
    return AddToObject(m_pJSON, szName, pNode);
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, bool bValue)
{
    if (!CheckJSON(kObjSaveProperty))
        return false;
    // Reported through Raise in this overload; the other scalar overloads leave a null name to
    // AddToObject, which asserts and returns false.
    if (szName == nullptr)
    {
        Raise(kObjSaveProperty, 3);
        return false;
    }
    return AddMember(szName, CreateBool(bValue));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, int nValue)
{
    // The node is created only once CheckJSON has passed, so a handler without a node leaks
    // nothing. The overloads below rely on the same evaluation order.
    return CheckJSON(kObjSaveProperty) && AddMember(szName, CJson::CreateNumber(nValue));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, unsigned int uValue)
{
    return CheckJSON(kObjSaveProperty) && AddMember(szName, CJson::CreateNumber(uValue));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, float fValue)
{
    return CheckJSON(kObjSaveProperty) && AddMember(szName, CJson::CreateNumber(fValue));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, double fValue)
{
    return CheckJSON(kObjSaveProperty) && AddMember(szName, CJson::CreateNumber(fValue));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, const char* szValue)
{
    // Null is saved as an empty text, because cJSON_CreateString makes no node from a null pointer
    // and the member would be missing.
    return CheckJSON(kObjSaveProperty) && AddMember(szName, cJSON_CreateString(szValue ? szValue : ""));
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, const IStorableObject* pObject)
{
    if (!CheckJSON(kObjSaveProperty))
        return false;
    assert(pObject && pObject->GetStorageKey() == nullptr && "inner objects have no storage key");
    if (pObject == nullptr || pObject->GetStorageKey() != nullptr)
        return false;
    bool bSaved = false;
    cJSON* pNode = SaveObject(*pObject, nullptr, m_pSnapshot, true, bSaved);
    // The node is attached before bSaved is looked at, so it has an owner in both cases. After a
    // failed save the partly filled object stays in the tree although the result is false.
    return AddMember(szName, pNode) && bSaved;
}

bool CDataSnapshot::CObjectItemHandler::SaveProperty(const char* szName, const IStorableObject& object)
{
    return SaveProperty(szName, &object);
}

template <typename Value, typename Edit>
bool CDataSnapshot::CObjectItemHandler::EditMember(const char* szName, Value value, bool (*fnHasType)(const cJSON*),
                                                   Edit edit)
{
    if (!CheckJSON(kObjEditProperty))
        return false;
    assert(szName && "a member name is required");
    if (szName == nullptr)
        return false;
    cJSON* pMember = Member(szName);
    // A missing member is created through the matching SaveProperty overload.
    if (pMember == nullptr)
        return SaveProperty(szName, value);
    // An edit does not change a member's type: on a mismatch the value stays as it was. A match is
    // changed in place, so the member keeps its position and handlers to it remain valid.
    if (!fnHasType(pMember))
        return false;
    edit(pMember, value);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* szName, bool bValue)
{
    return EditMember(szName, bValue, CJson::IsBool,
                      [](cJSON* pMember, bool b)
                      {
                          // The low byte holds the kind; the bits above it are cJSON's ownership
                          // flags, which cJSON_Delete reads to decide what to free. Setting a
                          // false member with a constant name to true turns 513 into 514 and keeps
                          // the 512.
                          pMember->type = (pMember->type & ~0xFF) | (b ? cJSON_True : cJSON_False);
                          pMember->valueint = b ? 1 : 0;
                      });
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* szName, int nValue)
{
    return EditMember(szName, nValue, CJson::IsNumber, [](cJSON* pMember, int n) { pMember->valueint = n; });
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* szName, float fValue)
{
    return EditMember(szName, fValue, CJson::IsNumber, [](cJSON* pMember, float f) { pMember->valuedouble = f; });
}

bool CDataSnapshot::CObjectItemHandler::EditProperty(const char* szName, const char* szValue)
{
    return EditMember(szName, szValue, CJson::IsString,
                      [](cJSON* pMember, const char* sz)
                      {
                          // Swap the texts through a new node, so that cJSON frees the old text with its own allocator.
                          cJSON* pNew = cJSON_CreateString(sz ? sz : "");
                          if (pNew == nullptr)
                              return;
                          std::swap(pMember->valuestring, pNew->valuestring);
                          cJSON_Delete(pNew);
                      });
}

template <typename Value, typename Refuse, typename Read>
bool CDataSnapshot::CObjectItemHandler::LoadMember(const char* szName, Value& out, const Value& def, Refuse fnRefusal,
                                                   Read read) const
{
    // Set first, so that each early return leaves a defined value.
    out = def;
    if (!CheckJSON(kObjLoadProperty))
        return false;
    const cJSON* pMember = Member(szName);
    // An absent member is normal, for example in data saved before the field existed. False is
    // returned only for a handler without a node.
    if (pMember == nullptr)
        return true;
    const SRefusal refusal = fnRefusal(pMember);
    if (refusal.szReason)
    {
        // Counts converted members as well as refused ones. For an int with default 7, the number
        // 5000000000 is refused and gives 7, while the text "12" is converted and gives 0, the
        // valueint cJSON keeps for a text. Both calls return true.
        ++ms_nRefusedValues;
        g_pLogFunc("WARN", "CDataSnapshot::CObjectItemHandler::LoadProperty(): \"%s\" is %s%s", szName ? szName : "",
                   refusal.szReason, refusal.bKeepDefault ? ": the default is kept" : "");
        if (refusal.bKeepDefault)
            return true;
    }
    out = read(pMember);
    return true;
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, bool& bOut, bool bDefault) const
{
    return LoadMember(szName, bOut, bDefault, BoolRefusal, CJson::IsTrue);
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, int& nOut, int nDefault) const
{
    return LoadMember(szName, nOut, nDefault, IntegerRefusal, IntegerValue);
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, unsigned int& uOut,
                                                     unsigned int uDefault) const
{
    // Negative numbers down to -2^31 are accepted and wrap: -1 in the data reads as 4294967295.
    return LoadMember(szName, uOut, uDefault, IntegerRefusal,
                      [](const cJSON* pMember) { return static_cast<unsigned int>(IntegerValue(pMember)); });
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, float& fOut, float fDefault) const
{
    return LoadMember(szName, fOut, fDefault, FloatRefusal,
                      [](const cJSON* pMember) { return NarrowToFloat(FloatingValue(pMember)); });
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, double& fOut, double fDefault) const
{
    fOut = fDefault;
    assert(m_pJSON && "LoadProperty into a double needs a node");
    // Differs from the other scalar overloads: without a node this returns false and does not call
    // Raise.
    if (m_pJSON == nullptr)
        return false;
    return LoadMember(szName, fOut, fDefault, DoubleRefusal, FloatingValue);
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, std::string& strOut,
                                                     const char* szDefault) const
{
    // Copied before strOut is written, so szDefault may point into strOut's own text. A null
    // default means an empty text.
    const std::string strDefault = szDefault ? szDefault : "";
    return LoadMember(szName, strOut, strDefault, TextRefusal,
                      [&strDefault](const cJSON* pMember) { return TextOr(pMember, strDefault); });
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, IStorableObject* pObject) const
{
    if (!CheckJSON(kObjLoadProperty))
        return false;
    assert(pObject && pObject->GetStorageKey() == nullptr && "inner objects have no storage key");
    if (pObject == nullptr || pObject->GetStorageKey() != nullptr)
        return false;
    cJSON* pMember = Member(szName);
    // Unlike the scalar overloads, a missing or mistyped member returns false here, without Raise,
    // and the object is left untouched.
    if (!CJson::IsObject(pMember))
        return false;
    CObjectItemHandler handler(nullptr, pMember, m_pSnapshot);
    return pObject->LoadFromSnapshot(handler);
}

bool CDataSnapshot::CObjectItemHandler::LoadProperty(const char* szName, IStorableObject& object) const
{
    return LoadProperty(szName, &object);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CObjectItemHandler::SaveInnerArray(const char* szName, cJSON* pJSON)
{
    if (!CheckJSON(kObjSaveInnerArray))
    {
        // A pJSON passed in belongs to this call from the start, so it is freed on failure and the
        // caller must not use it again.
        cJSON_Delete(pJSON);
        return CArrayItemHandler();
    }
    assert((pJSON == nullptr || CJson::IsArray(pJSON)) && "SaveInnerArray takes an array");
    cJSON* pArray = pJSON ? pJSON : cJSON_CreateArray();
    if (!AddMember(szName, pArray))
        return CArrayItemHandler();
    // Views the array already attached to the parent, so elements added through it land in the
    // tree directly.
    return CArrayItemHandler(pArray, m_pSnapshot);
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::SaveInnerObject(const char* szName, cJSON* pJSON,
                                                                                     int nObjType)
{
    if (!CheckJSON(kObjSaveInnerObject))
    {
        cJSON_Delete(pJSON);
        return CObjectItemHandler();
    }
    cJSON* pObject = NewInnerObject(pJSON, nObjType);
    if (!AddMember(szName, pObject))
        return CObjectItemHandler();
    return CObjectItemHandler(pObject, m_pSnapshot);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CObjectItemHandler::LoadInnerArray(const char* szName) const
{
    if (!CheckJSON(kObjLoadInnerArray))
        return CArrayItemHandler();
    // The constructor drops a node that is not an array, so a missing and a mistyped member both
    // give an empty handler; the first read through it reports the error.
    return CArrayItemHandler(Member(szName), m_pSnapshot);
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::LoadInnerObject(const char* szName) const
{
    if (!CheckJSON(kObjLoadInnerObject))
        return CObjectItemHandler();
    return CObjectItemHandler(Member(szName), m_pSnapshot);
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CObjectItemHandler::EditInnerObject(const char* szName, int nObjType)
{
    if (!CheckJSON(kObjEditInnerObject))
        return CObjectItemHandler();
    cJSON* pMember = Member(szName);
    // An existing object is returned as it is, with the type it has; nObjType applies only to a
    // new one.
    if (CJson::IsObject(pMember))
        return CObjectItemHandler(pMember, m_pSnapshot);
    cJSON* pObject = NewInnerObject(nullptr, nObjType);
    if (!AddMember(szName, pObject))
        return CObjectItemHandler();
    return CObjectItemHandler(pObject, m_pSnapshot);
}

int CDataSnapshot::CObjectItemHandler::GetObjType() const
{
    if (!CheckJSON(kObjGetObjType))
        return -1;
    const cJSON* pType = Member(kObjType);
    if (pType == nullptr)
        return -1;
    // Reported, but the value is still returned if Raise comes back: 0 for a text. -1 is kept for
    // a missing type.
    if (!CJson::IsNumber(pType))
        Raise(kObjGetObjType, 2);
    return IntegerValue(pType);
}

// ---- CArrayItemHandler ----

CDataSnapshot::CArrayItemHandler::CArrayItemHandler(cJSON* pJSON, CDataSnapshot* pSnapshot)
    : CDataItemHandler(nullptr, CJson::IsArray(pJSON) ? pJSON : nullptr, pSnapshot, false)
{
}

cJSON* CDataSnapshot::CArrayItemHandler::Element(int nIndex) const
{
    if (nIndex < 0 || m_pJSON == nullptr)
        return nullptr;
    // Arrays are linked lists, so the last element found is remembered and reading forward takes
    // one step per element instead of a walk from the start. With the cursor at 3, index 5 takes
    // two steps; index 2 lies behind it and starts again from the first child.
    const bool bFromCursor = m_pCursor && m_nCursor <= nIndex;
    cJSON* pElement = bFromCursor ? m_pCursor : m_pJSON->child;
    for (int i = bFromCursor ? m_nCursor : 0; pElement && i < nIndex; ++i)
        pElement = pElement->next;
    // An index past the end leaves the cursor where it was.
    if (pElement)
    {
        m_pCursor = pElement;
        m_nCursor = nIndex;
    }
    return pElement;
}

bool CDataSnapshot::CArrayItemHandler::Append(cJSON* pNode)
{
    return AddToArray(m_pJSON, pNode);
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(bool bValue)
{
    return CheckJSON(kArrSaveElement) && Append(CreateBool(bValue));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(int nValue)
{
    return CheckJSON(kArrSaveElement) && Append(CJson::CreateNumber(nValue));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(float fValue)
{
    return CheckJSON(kArrSaveElement) && Append(CJson::CreateNumber(fValue));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(const char* szValue)
{
    return CheckJSON(kArrSaveElement) && Append(cJSON_CreateString(szValue ? szValue : ""));
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(const IStorableObject* pObject)
{
    if (!CheckJSON(kArrSaveElement))
        return false;
    // Refused through Raise here, where the member version of this call uses an assert.
    if (pObject == nullptr || pObject->GetStorageKey() != nullptr)
    {
        Raise(kArrSaveElement, 0);
        return false;
    }
    bool bSaved = false;
    cJSON* pNode = SaveObject(*pObject, nullptr, m_pSnapshot, true, bSaved);
    // Append comes first so that the node has an owner even when the object failed to save.
    return Append(pNode) && bSaved;
}

bool CDataSnapshot::CArrayItemHandler::SaveElement(const IStorableObject& object)
{
    return SaveElement(&object);
}

template <typename Value, typename Read>
bool CDataSnapshot::CArrayItemHandler::ReadScalar(int nIndex, Value& out, Value def, bool (*fnAccepts)(const cJSON*),
                                                  Read read) const
{
    out = def;
    if (!CheckJSON(kArrLoadElement))
        return false;
    const cJSON* pElement = Element(nIndex);
    // Reading past the end is not an error: the default stays and the result is true.
    if (pElement == nullptr)
        return true;
    // Assigned before the type check, so a mistyped element leaves its converted value and not the
    // default: the text "7" read as an int gives 0, raises code 2 and returns false.
    out = read(pElement);
    if (fnAccepts(pElement))
        return true;
    Raise(kArrLoadElement, 2);
    return false;
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int nIndex, bool& bOut, bool bDefault) const
{
    return ReadScalar(nIndex, bOut, bDefault, CJson::IsBool, CJson::IsTrue);
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int nIndex, int& nOut, int nDefault) const
{
    return ReadScalar(nIndex, nOut, nDefault, IsNumberOrArray, IntegerValue);
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int nIndex, float& fOut, float fDefault) const
{
    return ReadScalar(nIndex, fOut, fDefault, CJson::IsNumber,
                      [](const cJSON* pElement) { return NarrowToFloat(FloatingValue(pElement)); });
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int nIndex, std::string& strOut, const char* szDefault) const
{
    const std::string strDefault = szDefault ? szDefault : "";
    return ReadScalar(nIndex, strOut, strDefault, CJson::IsString,
                      [&strDefault](const cJSON* pElement) { return TextOr(pElement, strDefault); });
}

bool CDataSnapshot::CArrayItemHandler::LoadElement(int nIndex, IStorableObject& object) const
{
    if (!CheckJSON(kArrLoadElement))
        return false;
    cJSON* pElement = Element(nIndex);
    // An object has no default to fall back on, so a missing element is an error here, unlike in
    // ReadScalar.
    if (pElement == nullptr)
    {
        Raise(kArrLoadElement, 0);
        return false;
    }
    if (!CJson::IsObject(pElement))
        Raise(kArrLoadElement, 1);
    // A mistyped element is read all the same: it has no members, so the object sees its defaults.
    CObjectItemHandler handler(nullptr, pElement, m_pSnapshot);
    return object.LoadFromSnapshot(handler);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CArrayItemHandler::SaveInnerArray(cJSON* pJSON)
{
    if (!CheckJSON(kArrSaveInnerArray))
    {
        // As in the object's SaveInnerArray, a node passed in is consumed on failure too.
        cJSON_Delete(pJSON);
        return CArrayItemHandler();
    }
    assert((pJSON == nullptr || CJson::IsArray(pJSON)) && "SaveInnerArray takes an array");
    cJSON* pArray = pJSON ? pJSON : cJSON_CreateArray();
    if (!Append(pArray))
        return CArrayItemHandler();
    return CArrayItemHandler(pArray, m_pSnapshot);
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CArrayItemHandler::SaveInnerObject(cJSON* pJSON, int nObjType)
{
    if (!CheckJSON(kArrSaveInnerObject))
    {
        cJSON_Delete(pJSON);
        return CObjectItemHandler();
    }
    cJSON* pObject = NewInnerObject(pJSON, nObjType);
    if (!Append(pObject))
        return CObjectItemHandler();
    // Already part of the array, so the caller fills it in place and has nothing to attach
    // afterwards.
    return CObjectItemHandler(pObject, m_pSnapshot);
}

CDataSnapshot::CArrayItemHandler CDataSnapshot::CArrayItemHandler::LoadInnerArray(int nIndex) const
{
    if (!CheckJSON(kArrLoadInnerArray))
        return CArrayItemHandler();
    cJSON* pElement = Element(nIndex);
    return pElement ? CArrayItemHandler(nullptr, pElement, m_pSnapshot) : CArrayItemHandler();
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CArrayItemHandler::LoadInnerObject(int nIndex) const
{
    if (!CheckJSON(kArrLoadInnerObject))
        return CObjectItemHandler();
    return CObjectItemHandler(Element(nIndex), m_pSnapshot);
}

int CDataSnapshot::CArrayItemHandler::Length() const
{
    // cJSON counts by walking the list, so a loop should fetch the length once instead of in its
    // condition.
    return CheckJSON(kArrLength) ? cJSON_GetArraySize(m_pJSON) : 0;
}

IStorableObject* CDataSnapshot::CArrayItemHandler::CreateElementObject(int nIndex) const
{
    CObjectItemHandler handler = LoadInnerObject(nIndex);
    if (!handler.HasJSON())
        return nullptr;
    // The element's own "OBJTYPE" picks the class; the factory gets -1 when there is none. The
    // result is null when no factory is set or the factory returns null. The load's result is
    // ignored, so an object that failed to load is returned as well.
    IStorableObject* pObject = CreateObject(handler.GetObjType());
    if (pObject)
        (void)pObject->LoadFromSnapshot(handler);
    return pObject;
}

// ---- CStoredItem ----

CDataSnapshot::CStoredItem::~CStoredItem()
{
    // The stored item owns its tree, so removing it from m_items ends the nodes that handlers
    // obtained from it still view.
    cJSON_Delete(m_pJSON);
}

// ---- CDataSnapshot ----

CDataSnapshot::~CDataSnapshot()
{
    Clear();
}

void CDataSnapshot::Clear()
{
    m_items.clear();
}

cJSON* CDataSnapshot::SaveObject(const IStorableObject& object, const char* pszKey, CDataSnapshot* pSnapshot,
                                 bool bTypeFirst, bool& bSaved)
{
    // Success is reported apart from the node: a failed save can still return a node, which the
    // caller must attach or delete.
    bSaved = false;
    cJSON* pJSON = cJSON_CreateObject();
    if (pJSON == nullptr)
        return nullptr;
    const int nObjType = object.GetObjType();
    // Inner objects get their type ahead of their members. SetStorageItem passes false and adds
    // the type after the object's members and the version.
    if (bTypeFirst && nObjType != -1)
        AddToObject(pJSON, kObjType, CJson::CreateNumber(nObjType));
    CObjectItemHandler handler(pszKey, pJSON, pSnapshot);
    bSaved = object.SaveToSnapshot(handler);
    return pJSON;
}

CDataSnapshot::CStoredItem* CDataSnapshot::StoreNode(const char* szKey, cJSON* pJSON, int nDataVersion, int nObjType)
{
    // Takes ownership of pJSON on each path, including this refusal.
    if (szKey == nullptr)
    {
        Raise(kSetStorageItem, 1);
        cJSON_Delete(pJSON);
        return nullptr;
    }
    if (pJSON == nullptr)
    {
        g_pLogFunc("ERROR", "CDataSnapshot::SetStorageItem(): no JSON to store: key [%s]", szKey);
        return nullptr;
    }
    // try_emplace does nothing when the key exists, so the old item has to go first; its
    // destructor frees the tree it held.
    if (auto it = m_items.find(szKey); it != m_items.end())
        m_items.erase(it);
    auto [it, bInserted] =
        m_items.try_emplace(std::string(szKey), static_cast<const char*>(nullptr), pJSON, this, nDataVersion, nObjType);
    // Points at the key text held by m_items, which lives as long as the item, and not at the
    // caller's string, which may not.
    it->second.m_pszKey = it->first.c_str();
    return &it->second;
}

bool CDataSnapshot::SetStorageItem(const char* szKey, cJSON* pJSON)
{
    return StoreNode(szKey, pJSON, -1, -1) != nullptr;
}

bool CDataSnapshot::SetStorageItem(const IStorableObject* pObject)
{
    if (pObject == nullptr)
        return false;
    const char* szKey = pObject->GetStorageKey();
    bool bSaved = false;
    cJSON* pJSON = SaveObject(*pObject, szKey, this, false, bSaved);
    // A failed save stops before StoreNode, so an item already stored under this key survives.
    if (!bSaved)
    {
        cJSON_Delete(pJSON);
        return false;
    }
    AddToObject(pJSON, kVersionData, CJson::CreateNumber(ms_nDataVersion));
    if (pObject->GetObjType() != -1)
        AddToObject(pJSON, kObjType, CJson::CreateNumber(pObject->GetObjType()));
    return SetStorageItem(szKey, pJSON);
}

bool CDataSnapshot::SetStorageItem(const char* szKey, const std::string& strText)
{
    if (szKey == nullptr)
    {
        Raise(kSetStorageItem, 1);
        return false;
    }
    CJson::Ptr tree = CJson::Parse(strText);
    // Text that cannot be parsed is refused here too. Up to the release below, tree frees the
    // nodes on each early return.
    if (!CJson::IsObject(tree.get()))
    {
        g_pLogFunc("ERROR", "CDataSnapshot::SetStorageItem(): text is not a JSON object: key [%s]", szKey);
        return false;
    }
    const cJSON* pVersion = CJson::FindMember(tree.get(), kVersionData);
    const cJSON* pType = CJson::FindMember(tree.get(), kObjType);
    const std::pair<const char*, const cJSON*> numbers[] = {{kVersionData, pVersion}, {kObjType, pType}};
    // Both numbers are checked before anything is stored, so a bad text does not replace the item
    // already under the key.
    for (const auto& [szName, pNumber] : numbers)
    {
        if (pNumber && !CJson::IsNumber(pNumber))
        {
            g_pLogFunc("ERROR", "CDataSnapshot::SetStorageItem(): %s is not a number: key [%s]", szName, szKey);
            return false;
        }
    }
    // Text without a version counts as current and gets no data fix. With ms_nDataVersion at 5, a
    // text marked 3 is stored as 3 and is upgraded on its first load.
    const int nDataVersion = pVersion ? pVersion->valueint : ms_nDataVersion;
    const int nObjType = pType ? pType->valueint : -1;
    return StoreNode(szKey, tree.release(), nDataVersion, nObjType) != nullptr;
}

CDataSnapshot::CObjectItemHandler CDataSnapshot::CreateStorageItem(const char* szKey, int nObjType)
{
    cJSON* pJSON = cJSON_CreateObject();
    AddToObject(pJSON, kVersionData, CJson::CreateNumber(ms_nDataVersion));
    if (nObjType != -1)
        AddToObject(pJSON, kObjType, CJson::CreateNumber(nObjType));
    CStoredItem* pItem = StoreNode(szKey, pJSON, -1, -1);
    if (pItem == nullptr)
        return CObjectItemHandler();
    // The object is already stored, so whatever the caller writes through this handler goes
    // straight into the snapshot.
    return CObjectItemHandler(pItem->m_pszKey, pItem->m_pJSON, this);
}

CDataSnapshot::CStoredItem* CDataSnapshot::GetStorageItem(const char* szKey)
{
    if (szKey == nullptr)
    {
        // A null key is an error, whereas an unknown key just returns null. The pointer returned
        // below holds until the key is stored again or the snapshot is cleared.
        Raise(kGetStorageItem, 5);
        return nullptr;
    }
    auto it = m_items.find(szKey);
    return it == m_items.end() ? nullptr : &it->second;
}

bool CDataSnapshot::LoadKeyObject(IStorableObject* pObject, const char* szOwner)
{
    if (pObject == nullptr)
    {
        Raise(kLoadKeyObject, 5);
        return false;
    }
    const char* szKey = pObject->GetStorageKey();
    assert(szKey && "LoadKeyObject needs an object with a storage key");
    auto it = szKey ? m_items.find(szKey) : m_items.end();
    if (it == m_items.end())
    {
        Raise(kLoadKeyObject, -1);
        return false;
    }
    CStoredItem& item = it->second;
    // A stored node that is not an object is reported by GetValueObject, which returns an empty
    // handler, so the load stops below.
    CObjectItemHandler handler = item.GetValueObject();
    if (!handler.HasJSON())
        return false;

    // A fatal data error ends the load here: the object never sees unfixed or mistyped data.
    const int nObjType = pObject->GetObjType();
    if (item.m_nDataVersion < ms_nDataVersion)
    {
        auto fix = ms_dataFixMap.find(nObjType);
        // The fix is chosen by the type of the object being loaded, gets the item's old version,
        // and edits the stored tree through the handler. Types with no registered or set fix go on
        // with their data unchanged.
        if (fix != ms_dataFixMap.end() && fix->second.IsSet() && !fix->second(item.m_nDataVersion, handler))
        {
            g_pLogFunc("FATAL", "Unable to fix old data version[%d] for data key[%s]", item.m_nDataVersion, szKey);
            Raise(kLoadKeyObject, -1);
            return false;
        }
    }
    // Recorded so that a later load does not fix the same tree twice: an item of version 3 under
    // current version 5 is fixed once with 3, then counts as 5.
    item.m_nDataVersion = ms_nDataVersion;
    if (nObjType != item.m_nObjType)
    {
        g_pLogFunc("FATAL", "Invalid type [%d] for data key[%s], expected [%d]", nObjType, szKey, item.m_nObjType);
        Raise(kLoadKeyObject, -1);
        return false;
    }
    if (pObject->LoadFromSnapshot(std::string(szOwner ? szOwner : ""), handler))
        return true;
    Raise(kLoadKeyObject, -1);
    return false;
}

void CDataSnapshot::SetObjectFactory(const ObjectFactoryDelegate& factory)
{
    ms_objectFactory = factory;
}

IStorableObject* CDataSnapshot::CreateObject(int nObjType)
{
    // Without a factory nothing can be created, and callers have to expect null.
    return ms_objectFactory.IsSet() ? ms_objectFactory(nObjType) : nullptr;
}

void CDataSnapshot::RegisterDataFix(int nObjType, const DataFixDelegate& fix)
{
    assert(ms_dataFixMap.count(nObjType) == 0 && "one data fix per object type");
    // emplace keeps the first fix of a type, so in builds without asserts a second registration
    // has no effect until ClearDataFixes is called.
    ms_dataFixMap.emplace(nObjType, fix);
}

void CDataSnapshot::ClearDataFixes()
{
    ms_dataFixMap.clear();
}
