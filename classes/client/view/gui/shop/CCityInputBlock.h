#pragma once

class CCityScene;

// One input block on the city scene, with the scene's saving indicator when asked: taken once, given back once to
// the scene that took it, at the latest when the holder goes away.
class CCityInputBlock
{
public:
    CCityInputBlock() = default;
    ~CCityInputBlock() { Give(); }
    CCityInputBlock(const CCityInputBlock&) = delete;
    CCityInputBlock& operator=(const CCityInputBlock&) = delete;

    // Nothing while held, or without a city scene.
    void Take(bool bSavingIndicator = false);
    // Nothing when not held.
    void Give();

    bool IsHeld() const { return m_pScene != nullptr; }

private:
    CCityScene* m_pScene = nullptr; // retained while held
    bool m_bIndicator = false;
};
