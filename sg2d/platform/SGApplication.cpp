/*
 * Holds the single application instance, starts the game through the frame-loop driver and works
 * out the user's language from the environment. The constructor registers the instance and the
 * destructor clears it, so a new one can be made afterwards. The driver has to be set before run,
 * which launches the game first and then hands control to the driver.
 */
#include "sg2d/platform/SGApplication.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFrameLoopDriver.h"
#include "sg2d/sgMacros.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace sg2d
{
namespace
{
SGApplication* sm_pSharedApplication = nullptr;

// The first non-empty entry of LANGUAGE (a colon-separated list), else the message locale.
std::string PreferredLocale()
{
    const char* szList = std::getenv("LANGUAGE");
    if (szList != nullptr && szList[0] != '\0')
    {
        std::string strList = szList;
        std::string strFirst = strList.substr(0, strList.find(':'));
        if (!strFirst.empty())
            return strFirst;
    }
    // The order matters: LC_ALL overrides LC_MESSAGES, which overrides LANG. Empty values count as
    // unset.
    for (const char* szName : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* szValue = std::getenv(szName);
        if (szValue != nullptr && szValue[0] != '\0')
            return szValue;
    }
    return "";
}
} // namespace

SGApplication::SGApplication() : m_pFrameLoopDriver(nullptr)
{
    SGAssert(!sm_pSharedApplication);
    sm_pSharedApplication = this;
}

SGApplication::~SGApplication()
{
    SGAssert(this == sm_pSharedApplication);
    sm_pSharedApplication = nullptr;
}

SGApplication* SGApplication::sharedApplication()
{
    SGAssert(sm_pSharedApplication);
    return sm_pSharedApplication;
}

bool SGApplication::hasSharedApplication()
{
    return sm_pSharedApplication != nullptr;
}

int SGApplication::run()
{
    // A refused launch also returns 0, so the exit code does not tell the two outcomes apart.
    if (!applicationDidFinishLaunching())
        return 0;
    if (m_pFrameLoopDriver == nullptr)
        SGLog("SGApplication::run(): no frame-loop driver: the main loop does not start");
    else
        m_pFrameLoopDriver->startMainLoop();
    return 0;
}

void SGApplication::setAnimationInterval(double dInterval)
{
    // Without a driver the interval is dropped, not stored for a driver set later.
    if (m_pFrameLoopDriver)
        m_pFrameLoopDriver->setAnimationInterval(dInterval);
}

sgLanguageType SGApplication::getCurrentLanguage()
{
    return languageOfLocale(PreferredLocale().c_str());
}

TargetPlatform SGApplication::getTargetPlatform()
{
    return kTargetIphone;
}

sgLanguageType SGApplication::languageOfLocale(const char* szLocale)
{
    std::string strCode = szLocale ? szLocale : "";
    // Keeps the part before the first separator: "zh_CN.UTF-8" becomes "zh". A text without one
    // stays whole, so "C" matches no entry and gives kLanguageOther, as null does.
    strCode = strCode.substr(0, strCode.find_first_of("_-.@"));
    static const struct
    {
        const char* szCode;
        sgLanguageType eLanguage;
    } kLanguages[] = {{"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench},
                      {"it", kLanguageItalian}, {"de", kLanguageGerman},  {"es", kLanguageSpanish},
                      {"ru", kLanguageRussian}, {"ko", kLanguageKorean}};
    for (const auto& language : kLanguages)
        if (strCode == language.szCode)
            return language.eLanguage;
    return kLanguageOther;
}
} // namespace sg2d
