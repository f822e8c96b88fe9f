#pragma once

#include <string>

// Scrambling of stored texts. A text that carries no marker passes DecryptString unchanged.
void EncryptString(const std::string& strText, std::string& strOut);
void DecryptString(const std::string& strText, std::string& strOut);
