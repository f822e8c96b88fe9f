#pragma once

namespace sg2d
{
// Language codes of getCurrentLanguage.
enum sgLanguageType
{
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageOther
};

// Target platform codes of getTargetPlatform.
enum TargetPlatform
{
    kTargetIphone = 4,
    kTargetIpad = 5
};

// What the game's application delegate implements and the platform calls.
class SGApplicationProtocol
{
public:
    virtual ~SGApplicationProtocol() = default;

    // Builds the game; true lets the main loop start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double dInterval) = 0;
    virtual sgLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
    // Frees what can be rebuilt; the engine never calls it.
    virtual void applicationDidReceiveMemoryWarning() = 0;
};
} // namespace sg2d
