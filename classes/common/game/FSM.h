#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

// A small finite-state machine over an owner of type T: states are kept by id and owned by the machine; a change
// leaves the current state, makes the new one current and only then enters it, so an OnEnter may itself change
// the state again.
template <typename T> class FSM
{
public:
    class TState
    {
    public:
        virtual ~TState() = default;

        // Attaches the state to its machine under the id; returns whether it is attached.
        virtual bool Setup(int nId, FSM* pFsm)
        {
            m_nId = nId;
            m_pFsm = pFsm;
            return IsAttached();
        }
        virtual bool IsAttached() const { return m_pFsm != nullptr; }
        virtual void Detach() { m_pFsm = nullptr; }
        virtual int GetId() const { return m_nId; }
        virtual void OnEnter() {}
        virtual void Update(float fDt) { (void)fDt; }
        virtual void OnExit() {}
        virtual void ChangeState(int nId)
        {
            if (m_pFsm != nullptr)
                m_pFsm->ChangeState(nId);
        }

    protected:
        FSM* GetFsm() const { return m_pFsm; }
        T* GetOwner() const { return m_pFsm ? m_pFsm->GetOwner() : nullptr; }

    private:
        int m_nId = -1;
        FSM* m_pFsm = nullptr;
    };

    explicit FSM(T* pOwner = nullptr) : m_pOwner(pOwner) {}
    virtual ~FSM() { Clear(); }
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    void SetOwner(T* pOwner) { m_pOwner = pOwner; }
    T* GetOwner() const { return m_pOwner; }

    // Takes the state; a state already kept under the id is deleted.
    void AddState(int nId, TState* pState)
    {
        std::unique_ptr<TState>* pSlot = Find(nId);
        if (pSlot == nullptr)
        {
            if (m_states.empty())
                m_states.reserve(16);
            pSlot = &m_states.emplace_back(nId, nullptr).second;
        }
        if (pSlot->get() == m_pCurrent)
            m_pCurrent = nullptr;
        pSlot->reset(pState);
        (void)pState->Setup(nId, this);
    }

    // Deletes every state; no state is current afterwards.
    void Clear()
    {
        m_pCurrent = nullptr;
        for (auto& entry : m_states)
            entry.second->Detach();
        m_states.clear();
    }

    void ChangeState(int nId)
    {
        m_bChanging = true;
        std::unique_ptr<TState>* pSlot = Find(nId);
        assert(pSlot != nullptr && "FSM::ChangeState: no state of that id");
        if (pSlot == nullptr)
        {
            m_bChanging = false;
            return;
        }
        if (m_pCurrent != nullptr)
            m_pCurrent->OnExit();
        m_pCurrent = pSlot->get();
        m_bChanging = false;
        m_pCurrent->OnEnter();
    }

    void Update(float fDt)
    {
        if (m_pCurrent != nullptr)
            m_pCurrent->Update(fDt);
    }

    TState* GetCurrentState() const { return m_pCurrent; }
    int GetCurrentStateId() const { return m_pCurrent ? m_pCurrent->GetId() : -1; }
    bool IsChanging() const { return m_bChanging; }

private:
    std::unique_ptr<TState>* Find(int nId)
    {
        for (auto& entry : m_states)
            if (entry.first == nId)
                return &entry.second;
        return nullptr;
    }

    // A machine holds a dozen states at most: a flat list, walked, costs less than a tree to build and search.
    std::vector<std::pair<int, std::unique_ptr<TState>>> m_states;
    TState* m_pCurrent = nullptr;
    T* m_pOwner = nullptr;
    bool m_bChanging = false;
};
