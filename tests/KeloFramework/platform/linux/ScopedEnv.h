#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, with null, removes) an environment variable while it lives, then puts the old value back.
class CScopedEnv
{
public:
    CScopedEnv(const char* szName, const char* szValue) : m_strName(szName)
    {
        if (const char* szOld = std::getenv(szName))
            m_old = szOld;
        if (szValue)
            setenv(szName, szValue, 1);
        else
            unsetenv(szName);
    }
    ~CScopedEnv()
    {
        if (m_old)
            setenv(m_strName.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_old;
};
