#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// Notes the ids that name nothing known when drawing from other players' records (kit items, face parts), so that
// each unknown id writes one log line however often it is drawn. It notes a bounded number of ids: past them one
// last line says that no more are logged, and nothing more is kept.
class CUnknownIdLog
{
public:
    static constexpr size_t kMaxIds = 64;

    // szWhere begins each line ("Class::Method()"); szWhat names what the ids stand for ("kit item").
    CUnknownIdLog(const char* szWhere, const char* szWhat) : m_szWhere(szWhere), m_szWhat(szWhat) {}

    // Logs the id (written as strId) the first time it is reported; true when this call wrote a line about it.
    bool Report(int64_t nId, const std::string& strId);
    bool Report(int64_t nId) { return Report(nId, std::to_string(nId)); }
    void Clear();

    size_t GetCount() const { return m_ids.size(); }
    bool IsFull() const { return m_bFull; }

private:
    const char* m_szWhere;
    const char* m_szWhat;
    std::set<int64_t> m_ids;
    bool m_bFull = false;
};
