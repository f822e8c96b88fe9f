/*
 * Changes single values of loaded definitions by way of their JSON form. Apply takes the patches
 * in order and each on its own, so a refused one does not stop the rest. ApplyOne splits the key,
 * finds the definition by its id, edits the value in a saved tree and loads that tree back; Check
 * is compared before and after, and a difference brings the backup back.
 */
#include "classes/client/system/CDefinitionPatcher.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameObjectDef.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Goes through the text once and does not look again at what it wrote: replacing ".." by "." turns
// "..." into "..". strFrom must not be empty, or the search would never advance.
void ReplaceAll(std::string& strText, const std::string& strFrom, const std::string& strTo)
{
    std::string strOut;
    size_t nStart = 0;
    for (size_t nAt = strText.find(strFrom); nAt != std::string::npos; nAt = strText.find(strFrom, nStart))
    {
        strOut.append(strText, nStart, nAt - nStart);
        strOut += strTo;
        nStart = nAt + strFrom.size();
    }
    strOut.append(strText, nStart, std::string::npos);
    strText = strOut;
}

// A decimal index within the array, or -1.
int ParseIndex(const std::string& strPart, const cJSON* pArray)
{
    char* pEnd = nullptr;
    const long nIndex = std::strtol(strPart.c_str(), &pEnd, 10);
    // strtol stops at the first character it cannot read, so "3x" fails the end test. Empty text
    // would pass that test as 0 and is checked by itself.
    if (strPart.empty() || *pEnd != '\0' || nIndex < 0 || nIndex >= cJSON_GetArraySize(pArray))
        return -1;
    return static_cast<int>(nIndex);
}

cJSON* FindChild(cJSON* pNode, const std::string& strName)
{
    // Names must match in case, and the first of several equal ones wins. Array elements carry no
    // name and are passed over.
    for (cJSON* pChild = pNode ? pNode->child : nullptr; pChild; pChild = pChild->next)
        if (pChild->string && strName == pChild->string)
            return pChild;
    return nullptr;
}
} // namespace

std::vector<std::string> CDefinitionPatcher::SplitKey(const std::string& strKey)
{
    std::string strNormal = strKey;
    // "[12].a[3]" becomes ".12..a.3." and then ".12.a.3.", whose leading dot gives the empty first
    // part that ApplyOne counts on.
    ReplaceAll(strNormal, "[", ".");
    ReplaceAll(strNormal, "]", ".");
    ReplaceAll(strNormal, "..", ".");
    std::vector<std::string> parts;
    size_t nStart = 0;
    for (size_t nDot = strNormal.find('.'); nDot != std::string::npos; nDot = strNormal.find('.', nStart))
    {
        parts.push_back(strNormal.substr(nStart, nDot - nStart));
        nStart = nDot + 1;
    }
    // A key ending on an index leaves nothing after its last dot.
    if (nStart < strNormal.size())
        parts.push_back(strNormal.substr(nStart));
    return parts;
}

cJSON* CDefinitionPatcher::FindNode(cJSON* pRoot, const std::vector<std::string>& path)
{
    cJSON* pNode = pRoot;
    for (size_t i = 0; i < path.size() && pNode; ++i)
    {
        pNode = FindChild(pNode, path[i]);
        // A loop, since arrays may hold arrays: the path "a", "1", "2" takes element 1 of a and
        // then element 2 of that. Each index uses up one part of the path.
        while (pNode && cJSON_IsArray(pNode))
        {
            if (++i >= path.size())
                return nullptr;
            const int nIndex = ParseIndex(path[i], pNode);
            pNode = nIndex < 0 ? nullptr : cJSON_GetArrayItem(pNode, nIndex);
        }
    }
    return pNode;
}

bool CDefinitionPatcher::SetValue(cJSON* pNode, const std::string& strValue)
{
    if (cJSON_IsString(pNode))
        return cJSON_SetValuestring(pNode, strValue.c_str()) != nullptr;
    if (!cJSON_IsNumber(pNode))
        return true;
    const float fValue = std::strtof(strValue.c_str(), nullptr);
    // Refuses "inf" and "nan", and also "1e50", which is too large for a float and reads as
    // infinity.
    if (!std::isfinite(fValue))
        return false;
    // cJSON keeps a number both as a double and as an int, so both are set: "2.5" gives 2.5 and 2.
    pNode->valuedouble = static_cast<double>(fValue);
    // Out-of-range readings saturate, as the integer of a JSON number does.
    const double fTruncated = std::trunc(static_cast<double>(fValue));
    // The limits are tested before the cast, because casting a double outside the range of int is
    // undefined.
    pNode->valueint = fTruncated >= 2147483647.0    ? 2147483647
                      : fTruncated <= -2147483648.0 ? (-2147483647 - 1)
                                                    : static_cast<int>(fTruncated);
    return true;
}

void CDefinitionPatcher::Apply(CGameContentMgr& content, const std::vector<SPatch>& patches, const Report& report)
{
    for (const SPatch& patch : patches)
        ApplyOne(content, patch, report);
}

void CDefinitionPatcher::ApplyOne(CGameContentMgr& content, const SPatch& patch, const Report& report)
{
    std::vector<std::string> parts = SplitKey(patch.strKey);
    // The empty part before the bracket, the id and at least one name are needed; a shorter key is
    // passed over without a report.
    if (parts.size() < 3)
        return;
    const std::string strId = parts[1];
    // What remains is the path from the definition's root.
    parts.erase(parts.begin(), parts.begin() + 2);
    CGameObjectDef* pDef = content.GetDef(static_cast<int32_t>(std::strtol(strId.c_str(), nullptr, 10)));
    if (pDef == nullptr)
    {
        report("Def Id not found", strId);
        return;
    }
    JsonPtr pTree(pDef->Save(), &cJSON_Delete);
    cJSON* pTarget = pTree ? FindNode(pTree.get(), parts) : nullptr;
    if (pTarget == nullptr)
    {
        report("Unreachable property", patch.strKey);
        return;
    }
    std::string strBefore;
    // The text from before the change is the measure, so a definition that already had errors can
    // still be patched if its errors stay the same.
    pDef->Check(strBefore);
    if (!SetValue(pTarget, patch.strValue))
    {
        report("Validation Error", patch.strKey + ": " + patch.strValue);
        return;
    }
    // Still the unchanged state, as SetValue touched only the tree; it must be saved before the
    // Load below.
    JsonPtr pBackup(pDef->Save(), &cJSON_Delete);
    pDef->Load(pTree.get());
    std::string strAfter;
    pDef->Check(strAfter);
    if (strAfter != strBefore)
    {
        if (pBackup)
            pDef->Load(pBackup.get());
        report("Validation Error", strAfter);
    }
}
