#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <functional>
#include <vector>

class CKeloStorageMgr;

// The server results an object is listening to, so that an object that goes away first stops listening. The
// answer of a request that could not be issued (a null result) runs at once with null.
class CAnswerWaits
{
public:
    using Answer = std::function<void(CKeloLatentResult*)>;

    CAnswerWaits() = default;
    ~CAnswerWaits() { Drop(); }
    CAnswerWaits(const CAnswerWaits&) = delete;
    CAnswerWaits& operator=(const CAnswerWaits&) = delete;

    void Await(CKeloLatentResult* pResult, Answer fnAnswer);
    // Stops listening to every result; their answers never run.
    void Drop();
    bool IsWaiting() const { return !m_waits.empty(); }

    // Done, not failed nor missing.
    static bool IsDone(const CKeloLatentResult* pResult);
    // The error of a failed result; -1 for a missing one.
    static int ErrorOf(const CKeloLatentResult* pResult);
    // The data manager's storage manager, or null.
    static CKeloStorageMgr* Storage();
    // The value of a ready result of that value type; the value type's default otherwise.
    template <typename T> static T ValueOf(CKeloLatentResult* pResult)
    {
        auto* pTyped = dynamic_cast<TKeloLatentResult<T>*>(pResult);
        return pTyped && pTyped->IsReady() ? *pTyped->GetResult() : T{};
    }

private:
    struct SWait
    {
        CKeloLatentResult* pResult = nullptr;
        Answer fnAnswer;
    };

    void OnAnswer(CKeloLatentResult* pResult);

    std::vector<SWait> m_waits;
};
