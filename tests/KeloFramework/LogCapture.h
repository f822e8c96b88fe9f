/*
 * Collects the framework's log output so that tests can compare it. The constructor remembers the
 * current log function and installs Sink(), which formats each message and appends it to the
 * active capture; the destructor puts the old function back. Since Sink() is static, it finds its
 * object through the pointer in Active(). Captures are therefore meant to live one at a time.
 */
#pragma once

#include "KeloFramework/classes/core/KeloLog.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Points the framework's log function at a list of lines ("LEVEL: message") while it lives.
class CLogCapture
{
public:
    CLogCapture()
    {
        m_pPrevious = g_pLogFunc;
        // Set before the sink is installed, so that the first message already finds its capture.
        Active() = this;
        g_pLogFunc = &CLogCapture::Sink;
    }
    ~CLogCapture()
    {
        g_pLogFunc = m_pPrevious;
        Active() = nullptr;
    }
    // A copy would restore the log function a second time.
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(const std::string& line) const
    {
        for (const std::string& l : m_lines)
            if (l == line)
                return true;
        return false;
    }
    // How many lines are exactly this line.
    size_t Count(const std::string& line) const
    {
        size_t n = 0;
        for (const std::string& l : m_lines)
            n += l == line ? 1 : 0;
        return n;
    }
    // How many lines hold this text anywhere.
    size_t CountContaining(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& l : m_lines)
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The lines that hold this text anywhere, in order.
    std::vector<std::string> LinesContaining(const std::string& text) const
    {
        std::vector<std::string> lines;
        for (const std::string& l : m_lines)
            if (l.find(text) != std::string::npos)
                lines.push_back(l);
        return lines;
    }
    void Clear() { m_lines.clear(); }

private:
    static CLogCapture*& Active()
    {
        static CLogCapture* pActive = nullptr;
        return pActive;
    }
    static void Sink(const char* szLevel, const char* szFormat, ...)
    {
        char szBuffer[4096];
        va_list args;
        va_start(args, szFormat);
        // Messages longer than 4095 characters are cut off, not written past the buffer.
        std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
        va_end(args);
        if (Active())
            Active()->m_lines.push_back(std::string(szLevel) + ": " + szBuffer);
    }

    KeloLogFunc m_pPrevious = nullptr;
    std::vector<std::string> m_lines;
};
