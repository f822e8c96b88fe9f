#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/TGameServiceSlot.h"

class CGameCmdMgr;
class CGameWorld;
class CKeloTimeMgr;

// What the live objects, the commands and the data manager ask of the game service: its time manager (the game
// time), the world and command manager it made, whether its game controller has started, its save of the game with
// the logged-in flag and the time of the last successful save, and the running scene's input block. The game
// service registers itself; the default has none of them.
class IGameServiceLink
{
public:
    virtual ~IGameServiceLink() = default;

    // The game's time manager (one tick per second), or null.
    virtual CKeloTimeMgr* GetTimeMgr() = 0;
    // The world while a game is loaded, else null.
    virtual CGameWorld* GetWorld() = 0;
    virtual CGameCmdMgr* GetCmdMgr() = 0;
    virtual bool IsLoggedIn() = 0;
    // Set at the end of the game controller's start, cleared by its stop.
    virtual bool IsControllerStarted() { return false; }
    // Saves the game (a full save when immediate); null when saving is not allowed now.
    virtual TKeloLatentResult<bool>* SaveGame(bool bImmediate) = 0;
    // Keeps the game on the device by the end of the frame, without the server; the result completes once the
    // device holds it. Null when saving is not allowed now (no game, the tutorial).
    virtual CKeloLatentResult* KeepGameOnDevice() { return nullptr; }
    // The time manager's time of the last successful save, in seconds.
    virtual float GetLastSaveTime() = 0;
    // Touches on the running game scene are blocked while at least one block is held.
    virtual void BlockInput() = 0;
    virtual void UnblockInput() = 0;
    // Opens the support page the error popups' report link leads to.
    virtual void OpenSupportPage() {}

    // Fired (argument 0) when the game service shows one of its own popups and lifts the scene's input blocks for
    // it; what takes typed input lets go of the keyboard then.
    static TEvent<int>& OnPopupShown()
    {
        static TEvent<int> s_event;
        return s_event;
    }

    class CDefault;
    static IGameServiceLink& Get();
    static void Register(IGameServiceLink* pLink);
};

class IGameServiceLink::CDefault final : public IGameServiceLink
{
public:
    CKeloTimeMgr* GetTimeMgr() override { return nullptr; }
    CGameWorld* GetWorld() override { return nullptr; }
    CGameCmdMgr* GetCmdMgr() override { return nullptr; }
    bool IsLoggedIn() override { return false; }
    TKeloLatentResult<bool>* SaveGame(bool) override { return nullptr; }
    float GetLastSaveTime() override { return 0.0f; }
    void BlockInput() override {}
    void UnblockInput() override {}
};

inline IGameServiceLink& IGameServiceLink::Get()
{
    return TGameServiceSlot<IGameServiceLink, CDefault>::Get();
}

inline void IGameServiceLink::Register(IGameServiceLink* pLink)
{
    TGameServiceSlot<IGameServiceLink, CDefault>::Register(pLink);
}
