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

    // Seeds the state with the current calendar time in seconds.
    virtual bool Init();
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
    bool m_bInitialized = false;
    uint32_t m_uState = 0x12345678u;
};
