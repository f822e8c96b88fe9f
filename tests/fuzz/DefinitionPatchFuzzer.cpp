// The ad service's remote game configuration as the definition patcher reads it: one "key<TAB>value" a line.
#include "classes/client/system/CDefinitionPatcher.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameObjectDef.h"

#include <sstream>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
// A definition that keeps its whole JSON body, so every path of it can be patched.
class CBodyDef : public CGameObjectDef
{
public:
    ~CBodyDef() override { cJSON_Delete(m_pBody); }
    bool Load(const cJSON* pJson) override
    {
        if (!CGameObjectDef::Load(pJson))
            return false;
        cJSON_Delete(m_pBody);
        m_pBody = cJSON_Duplicate(pJson, 1);
        return true;
    }
    cJSON* Save() const override { return cJSON_Duplicate(m_pBody, 1); }

private:
    cJSON* m_pBody = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    CGameContentMgr content;
    auto* pDef = new CBodyDef();
    cJSON* pJson = cJSON_Parse(R"({"ID":7,"name":"x","value":5,"list":[{"a":1},[1,[2,3]]]})");
    pDef->Load(pJson);
    cJSON_Delete(pJson);
    if (!content.RegisterDef(pDef))
        delete pDef;
    std::vector<CDefinitionPatcher::SPatch> patches;
    std::istringstream lines(FuzzSupport::Text(pData, uSize));
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        const size_t nTab = strLine.find('\t');
        patches.push_back({strLine.substr(0, nTab), nTab == std::string::npos ? "" : strLine.substr(nTab + 1)});
    }
    CDefinitionPatcher::Apply(content, patches, [](const std::string&, const std::string&) {});
    return 0;
}
