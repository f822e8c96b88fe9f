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

    // While one lives, Raise fires nothing and the innermost scope keeps the first exception raised: for a reader
    // that refuses its input whole and reports why itself.
    class CCaptureScope
    {
    public:
        CCaptureScope() : m_pOuter(ms_pCapture) { ms_pCapture = this; }
        ~CCaptureScope() { ms_pCapture = m_pOuter; }
        CCaptureScope(const CCaptureScope&) = delete;
        CCaptureScope& operator=(const CCaptureScope&) = delete;

        bool HasCaptured() const { return m_bCaptured; }
        const std::string& GetWhere() const { return m_strWhere; }
        int GetCode() const { return m_nCode; }

    private:
        friend class CKeloException;
        CCaptureScope* m_pOuter;
        bool m_bCaptured = false;
        std::string m_strWhere;
        int m_nCode = 0;
    };

private:
    std::string m_strWhat;
    std::string m_strWhere;
    int m_nCode;

    static inline int ms_nLenient = 0;
    static inline CCaptureScope* ms_pCapture = nullptr;
};
