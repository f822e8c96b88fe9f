#pragma once

#include "KeloFramework/classes/core/TEvent.h"

#include <exception>
#include <string>

// The framework's report of a programming or data error: a place text and a code.
// Raising it tells the listeners of the exception signal and returns; it never unwinds.
class CKeloException : public std::exception
{
public:
    CKeloException(const std::string& strWhere, int nCode);
    ~CKeloException() override = default;

    const char* what() const noexcept override { return m_strWhat.c_str(); }
    const std::string& GetWhere() const { return m_strWhere; }
    int GetCode() const { return m_nCode; }

    static void Raise(const std::string& strWhere, int nCode);

    // Fired by Raise; the application's fatal-error handler listens.
    static TEvent<const CKeloException&>& GetExceptionSignal();

    // While one lives, Raise only writes a log line: for readers of records written by other clients, where a
    // mistyped element is skipped and the rest kept.
    class CLenientScope
    {
    public:
        CLenientScope() { ++ms_nLenient; }
        ~CLenientScope() { --ms_nLenient; }
        CLenientScope(const CLenientScope&) = delete;
        CLenientScope& operator=(const CLenientScope&) = delete;
    };

private:
    std::string m_strWhat;
    std::string m_strWhere;
    int m_nCode;

    static inline int ms_nLenient = 0;
};
