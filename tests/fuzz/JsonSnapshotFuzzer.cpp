// JSON text into the data snapshot: parsed, stored as an item, read back by handlers and printed.
#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    const std::string strText = FuzzSupport::Text(pData, uSize);
    CDataSnapshot snapshot;
    (void)snapshot.SetStorageItem("item", strText);
    // Parsed separately from the snapshot's copy, so the handler and the printer work on this tree
    // even if the snapshot refused the text.
    CJson::Ptr root = CJson::Parse(strText);
    if (CJson::IsObject(root.get()))
    {
        // The handler is given a raw pointer; root keeps ownership and outlives it.
        CDataSnapshot::CObjectItemHandler handler(root.get());
        int nValue = 0;
        unsigned int uValue = 0;
        float fValue = 0;
        double dValue = 0;
        bool bValue = false;
        std::string strValue;
        // Each member is requested as all six types whatever its JSON type, so mismatches and
        // out-of-range numbers are tried too. A repeated key is looked up again by name at each
        // occurrence.
        for (const cJSON* pMember = root->child; pMember; pMember = pMember->next)
        {
            if (pMember->string == nullptr)
                continue;
            (void)handler.LoadProperty(pMember->string, nValue, 0);
            (void)handler.LoadProperty(pMember->string, uValue, 0u);
            (void)handler.LoadProperty(pMember->string, fValue, 0.0f);
            (void)handler.LoadProperty(pMember->string, dValue, 0.0);
            (void)handler.LoadProperty(pMember->string, bValue, false);
            (void)handler.LoadProperty(pMember->string, strValue, "");
        }
    }
    // Outside the object branch, so arrays and plain values are printed as well.
    if (root)
        (void)CJsonPrinter::Print(root.get(), false);
    return 0;
}
