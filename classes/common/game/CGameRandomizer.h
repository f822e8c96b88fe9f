#pragma once

#include <cstdint>
#include <map>

// The game's source of random numbers; it keeps its own generator state apart from every other user.
class CGameRandomizer
{
public:
    CGameRandomizer() = default;
    virtual ~CGameRandomizer() = default;

    // The randomizer the game service owns (null until one is registered).
    static CGameRandomizer* GetInstance() { return ms_pInstance; }
    static void SetInstance(CGameRandomizer* pInstance) { ms_pInstance = pInstance; }

    // Seeds the state with the current calendar time in seconds, or with the start seed when one is set.
    virtual bool Init();
    // A run that repeats its draws (the launch's --seed): every later Init starts from this state. Null clears it.
    static void SetStartSeed(const uint32_t* pSeed);
    virtual void Release();
    bool IsInitialized() const { return m_bInitialized; }

    bool CheckPercent(int nPercent);
    int GetRandomInt(int a, int b);
    float GetRandomFloat(float a, float b);
    int GetWeightedRandom(const std::map<int32_t, float>& weights);

    // For tests and replays.
    void SetState(uint32_t uState) { m_uState = uState; }
    uint32_t GetState() const { return m_uState; }

private:
    int Draw();

    static CGameRandomizer* ms_pInstance;
    static bool ms_bStartSeed;
    static uint32_t ms_uStartSeed;
    bool m_bInitialized = false;
    uint32_t m_uState = 0x12345678u;
};
