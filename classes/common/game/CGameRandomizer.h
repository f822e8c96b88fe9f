#pragma once

#include <cstdint>
#include <map>
#include <span>

// The game's source of random numbers; it keeps its own generator state apart from every other user.
class CGameRandomizer
{
public:
    // A key and its weight in a weighted draw.
    struct TWeightedKey
    {
        int32_t key = 0;
        float weight = 0.0f;
    };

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
    // One draw: the first key, in the order given (ascending in a map), whose running sum of weights reaches the draw
    // scaled to the total; 0 when none does. The flat forms draw as the map does and build nothing: keyed entries
    // in ascending key order, or plain weights whose keys are their indices.
    int GetWeightedRandom(const std::map<int32_t, float>& weights);
    int GetWeightedRandom(std::span<const TWeightedKey> weights);
    int GetWeightedRandom(std::span<const float> weights);
    // The same draw over weights given by their running sums, each the float sum of the weights up to its own in
    // the order the draws above add them: the index of the first sum that reaches the draw scaled to the last sum,
    // -1 when none does. A caller drawing again and again from a shrinking list adds the weights once, not twice a
    // draw, and adds again only the sums past an entry it takes out.
    int GetWeightedRandomIndex(std::span<const float> runningSums);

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
