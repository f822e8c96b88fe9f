#include "KeloFramework/classes/core/Encrypt.h"

// Placeholder until the scrambling lands: both directions copy the text.
void EncryptString(const std::string& strText, std::string& strOut)
{
    strOut = strText;
}

void DecryptString(const std::string& strText, std::string& strOut)
{
    strOut = strText;
}
