#pragma once

#include "sg2d/platform/SGApplicationProtocol.h"

namespace sg2d
{
class SGFrameLoopDriver;

// The engine's application object: the game's application delegate derives from it. One instance at a time.
class SGApplication : public SGApplicationProtocol
{
public:
    // Asserts that no other instance exists and records this one.
    SGApplication();
    ~SGApplication() override;
    SGApplication(const SGApplication&) = delete;
    SGApplication& operator=(const SGApplication&) = delete;

    // The recorded instance; asserts that one exists.
    static SGApplication* sharedApplication();
    // Whether an instance exists (sharedApplication asserts that one does).
    static bool hasSharedApplication();

    // Launches the game and, when that succeeds, starts the frame-loop driver's main loop. Returns 0.
    int run();

    void setAnimationInterval(double dInterval) override;
    // The first preferred language of the environment (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
    sgLanguageType getCurrentLanguage() override;
    // A desktop cannot tell a pad from a phone: always the phone.
    TargetPlatform getTargetPlatform() override;

    // The driver the platform start-up chose (not owned; null for none).
    void setFrameLoopDriver(SGFrameLoopDriver* pDriver) { m_pFrameLoopDriver = pDriver; }
    SGFrameLoopDriver* getFrameLoopDriver() const { return m_pFrameLoopDriver; }

    // The language code of a locale text such as "zh_CN.UTF-8", "en-GB" or "pt_BR".
    static sgLanguageType languageOfLocale(const char* szLocale);

private:
    SGFrameLoopDriver* m_pFrameLoopDriver;
};
} // namespace sg2d
