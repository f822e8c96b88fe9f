#pragma once

#include <cjson/cJSON.h>

#include <functional>
#include <string>
#include <vector>

class CGameContentMgr;

// Remote patches of loaded definitions: a key "[id].path.to.field" (array elements as "[n]") names one value of one
// definition, set to the patch's text; the definition's own check must give the same error text afterwards, or the
// change is rolled back. Each refused key is reported with a reason and a detail.
class CDefinitionPatcher
{
public:
    struct SPatch
    {
        std::string strKey;
        std::string strValue;
    };
    using Report = std::function<void(const std::string& strReason, const std::string& strDetail)>;

    static void Apply(CGameContentMgr& content, const std::vector<SPatch>& patches, const Report& report);

    // The key's parts after its brackets became dots ("[12].a[3]" -> "", "12", "a", "3").
    static std::vector<std::string> SplitKey(const std::string& strKey);
    // The node the path names below the root; null when a name or an element is missing, or when the path ends on
    // an array that needs one more index.
    static cJSON* FindNode(cJSON* pRoot, const std::vector<std::string>& path);
    // A string takes the text; a number takes its float reading (the integer value truncated); a node of another
    // kind stays as it is. False when the value cannot be taken (a number that is no finite number).
    static bool SetValue(cJSON* pNode, const std::string& strValue);

private:
    static void ApplyOne(CGameContentMgr& content, const SPatch& patch, const Report& report);
};
