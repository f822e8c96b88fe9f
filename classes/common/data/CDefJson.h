#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct cJSON;

// What the definitions need beyond the data snapshot's handlers: handlers over a borrowed design object,
// optional members, elements that must be containers, and the lists and lists of pairs of the design files.
// Required structures raise the framework's data exception through the handlers (code 0 at
// "CDataSnapshot::CArrayItemHandler::Length" for a missing array), and reading goes on with defaults; while a
// refusal scope is open they are refused instead, naming their member.
class CDefJson
{
public:
    using CObject = CDataSnapshot::CObjectItemHandler;
    using CArray = CDataSnapshot::CArrayItemHandler;

    // Opened by the content manager around the reading of one design entry. While one is open, the checks below note
    // the first structure they refuse, with the path of its member in the entry ("upgrades[1].costs: no object"),
    // instead of logging and raising it, and a framework exception the handlers raise meanwhile is held, not fired.
    class CRefusalScope
    {
    public:
        explicit CRefusalScope(const cJSON* pEntry);
        ~CRefusalScope();
        CRefusalScope(const CRefusalScope&) = delete;
        CRefusalScope& operator=(const CRefusalScope&) = delete;

        bool HasRefusal() const { return !m_strRefusal.empty() || m_capture.HasCaptured(); }
        // What was refused: the member and why, or the place and code of a raise that no check named.
        std::string GetRefusal() const;

    private:
        friend class CDefJson;
        const cJSON* m_pEntry;
        CRefusalScope* m_pOuter;
        std::string m_strRefusal;
        CKeloException::CCaptureScope m_capture;
    };

    // A non-owning handler over a design object (empty when the node is no object). Loading only reads.
    static CObject Object(const cJSON* pJson);

    // The member when it is an array, else an empty handler (nothing raised).
    static CArray FindArray(const CObject& object, const char* szName);
    static bool HasArray(const CObject& object, const char* szName) { return FindArray(object, szName).HasJSON(); }
    // The member that must be an array. When it is none the fault is logged and an empty handler returned,
    // whose Length raises code 0 at "CDataSnapshot::CArrayItemHandler::Length" and gives 0.
    static CArray RequireArray(const CObject& object, const char* szName);
    // The member when it is an object; else raises code 0 at "CDataSnapshot::CObjectItemHandler::LoadProperty"
    // and gives a handler over the empty object kept in holder, so that every read takes its default.
    static CObject RequireObject(const CObject& object, const char* szName, CJson::Ptr& holder);
    // The same for a node that may be missing (null) or of another type.
    static CObject ObjectOrEmpty(cJSON* pNode, CJson::Ptr& holder);

    // Element i when it is an array (or object); a present element of another type raises code 2 at
    // "CDataSnapshot::CArrayItemHandler::LoadElement" and gives an empty handler; a missing one gives empty.
    static CArray ArrayAt(const CArray& array, int nIndex);
    static CObject ObjectAt(const CArray& array, int nIndex);
    // Element i of an array handler that may be empty: its integer (float, text), the default when missing.
    static int32_t IntAt(const CArray& array, int nIndex, int32_t nDefault = 0);
    static float FloatAt(const CArray& array, int nIndex, float fDefault = 0.0f);
    static std::string TextAt(const CArray& array, int nIndex);
    // The number of elements; 0 for an empty handler (nothing raised).
    static int LengthOf(const CArray& array) { return array.HasJSON() ? array.Length() : 0; }

    // Replaces the list with the numbers of a required array.
    static void LoadIntList(const CObject& object, const char* szName, std::vector<int32_t>& values);
    // The same for an optional array: the list is emptied and stays empty when the member is no array.
    static void LoadIntListIfArray(const CObject& object, const char* szName, std::vector<int32_t>& values);
    static void LoadIntList(const CArray& array, std::vector<int32_t>& values);
    static void SaveIntList(CObject& object, const char* szName, const std::vector<int32_t>& values);
    static void AppendInts(CArray& array, std::initializer_list<int32_t> values);

    // A list of [key, value] pairs into an ordered map (emptied first; a key given twice keeps its later value;
    // a missing number reads 0). The array itself is required.
    static void LoadIntPairs(const CArray& pairs, std::map<int32_t, int32_t>& values);
    static void SaveIntPairs(CObject& object, const char* szName, const std::map<int32_t, int32_t>& values);
    static void SaveIntPairs(CArray& array, const std::map<int32_t, int32_t>& values);

    // The path of a node within a tree ("upgrades[1].costs"); empty for the root or a node outside the tree.
    static std::string PathTo(const cJSON* pRoot, const cJSON* pNode);

    // A text property of a std::string.
    static void SaveText(CObject& object, const char* szName, const std::string& strValue)
    {
        (void)object.SaveProperty(szName, strValue.c_str());
    }

private:
    // True when an open scope took the refusal of a member of the container (by name, or the element nIndex when
    // szName is null); the caller then neither logs nor raises.
    static bool NoteRefusal(const cJSON* pContainer, const char* szName, int nIndex, const char* szWhat);
    // True when, in an open scope, element i is present and not of the type: the refusal is noted.
    static bool RefusesElement(const CArray& array, int nIndex, bool (*isType)(const cJSON*), const char* szWhat);

    static inline CRefusalScope* ms_pScope = nullptr;
};
