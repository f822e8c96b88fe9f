#pragma once

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CGameDataMgr.h"

#include <memory>
#include <string>

// The result of a read of another player's public record. The command owns the record: a reader that keeps it
// past the answer takes it (and frees it); a record nobody took goes with the command, so a read whose reader
// has gone frees it too.
template <typename Record> struct TSharedRecordResult : public CGameCommand::TCmdResultBase
{
    // The record for the caller to keep, once; null when none was read or it was taken already.
    Record* Take() const { return owned.release(); }

    mutable std::unique_ptr<Record> owned;
};

// Base of the reads of one other player's public record: the record is made, loaded from its entity under the
// owner given (a user key) and handed out through the result. A failed load frees the record (the result holds
// null) and fails the command; Valid may refuse a loaded record as well.
template <typename Record, typename Result> class TGameCmdGetSharedRecord : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string owner;
        std::string id;
    };

    // A read still on its way when the command goes (the command manager stopped) must not load into the record
    // that goes with it: the storage manager forgets it, and the answer ends the load failed.
    ~TGameCmdGetSharedRecord() override
    {
        if (m_result.owned == nullptr)
            return;
        CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
        if (CKeloStorageMgr* pStorage = pMgr != nullptr ? pMgr->GetStorageMgr() : nullptr)
            pStorage->ForgetObject(m_result.owned.get());
    }

    bool Init(const TInitInfoBase& info) override
    {
        if (!CGameCommand::Init(info))
            return IsInitialised();
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
        {
            m_strOwner = pInfo->owner;
            m_strID = pInfo->id;
        }
        OnInit();
        return IsInitialised();
    }
    void Execute() override
    {
        SetStatus(kExecuted, -1);
        SetStatus(kWaiting, -1);
        m_result.owned = std::make_unique<Record>();
        Slot() = m_result.owned.get();
        CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
        WaitFor(pMgr ? pMgr->RequestEntity(EntityType(), m_strOwner, m_strID, Slot()) : nullptr,
                [this](CKeloLatentResult* pLoad) { OnLoaded(pLoad); });
    }
    const TCmdResultBase* GetResult() const override { return &m_result; }

    const std::string& GetOwner() const { return m_strOwner; }
    const std::string& GetID() const { return m_strID; }

protected:
    virtual const char* EntityType() const = 0;
    // Where the result keeps the record.
    virtual Record*& Slot() = 0;
    virtual void OnInit() {}
    virtual bool Valid(const Record&) const { return true; }
    // The error of a failed read, from the request's own.
    virtual int FailureCode(int /*nRequestError*/) const { return -1; }

    Result m_result;

private:
    void OnLoaded(CKeloLatentResult* pLoad)
    {
        const bool bLoaded = pLoad != nullptr && pLoad->GetState() == CKeloLatentObject::STATE_DONE;
        if (bLoaded && Slot() != nullptr && Valid(*Slot()))
            return SetStatus(kExecuted, -1);
        g_pLogFunc("WARN", "TGameCmdGetSharedRecord: %s \"%s\" of \"%s\" not read", EntityType(), m_strID.c_str(),
                   m_strOwner.c_str());
        m_result.owned.reset();
        Slot() = nullptr;
        SetStatus(kFailed, FailureCode(pLoad ? pLoad->GetError() : -1));
    }

    std::string m_strOwner;
    std::string m_strID;
};
