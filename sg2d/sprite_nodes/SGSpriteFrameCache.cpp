#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/textures/SGTextureCache.h"

#include <cmath>
#include <cstdlib>

namespace sg2d
{
namespace
{
SGSpriteFrameCache* s_pSharedSpriteFrameCache = nullptr;

// The text under the key, or "" when it is absent or not text.
const char* textValue(SGDictionary* pDict, const char* szKey)
{
    SGString* pString = dynamic_cast<SGString*>(pDict->objectForKey(szKey));
    return pString ? pString->getCString() : "";
}

float floatValue(SGDictionary* pDict, const char* szKey)
{
    return static_cast<float>(std::atof(textValue(pDict, szKey)));
}

bool boolValue(SGDictionary* pDict, const char* szKey)
{
    SGString text(textValue(pDict, szKey));
    return text.boolValue();
}

// The frame an entry of a sheet describes (pixels); null when the format is not one the cache reads.
SGSpriteFrame* frameFromEntry(SGDictionary* pEntry, int nFormat, SGTexture2D* pTexture, SGDictionary* pAliases,
                              const char* szName)
{
    SGSpriteFrame* pFrame = new SGSpriteFrame();
    if (nFormat == 0)
    {
        SGRect rect(floatValue(pEntry, "x"), floatValue(pEntry, "y"), floatValue(pEntry, "width"),
                    floatValue(pEntry, "height"));
        SGPoint offset(floatValue(pEntry, "offsetX"), floatValue(pEntry, "offsetY"));
        int nOriginalWidth = std::abs(std::atoi(textValue(pEntry, "originalWidth")));
        int nOriginalHeight = std::abs(std::atoi(textValue(pEntry, "originalHeight")));
        pFrame->initWithTexture(pTexture, rect, false, offset,
                                SGSize(static_cast<float>(nOriginalWidth), static_cast<float>(nOriginalHeight)));
    }
    else if (nFormat == 1 || nFormat == 2)
    {
        bool bRotated = nFormat == 2 && boolValue(pEntry, "rotated");
        pFrame->initWithTexture(pTexture, SGRectFromString(textValue(pEntry, "frame")), bRotated,
                                SGPointFromString(textValue(pEntry, "offset")),
                                SGSizeFromString(textValue(pEntry, "sourceSize")));
    }
    else
    {
        SGSize spriteSize = SGSizeFromString(textValue(pEntry, "spriteSize"));
        SGRect textureRect = SGRectFromString(textValue(pEntry, "textureRect"));
        SGRect rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        pFrame->initWithTexture(pTexture, rect, boolValue(pEntry, "textureRotated"),
                                SGPointFromString(textValue(pEntry, "spriteOffset")),
                                SGSizeFromString(textValue(pEntry, "spriteSourceSize")));
        SGArray* pAliasList = dynamic_cast<SGArray*>(pEntry->objectForKey("aliases"));
        SGARRAY_FOREACH(pAliasList, pObject)
        {
            SGString* pAlias = dynamic_cast<SGString*>(pObject);
            if (pAlias == nullptr || pAlias->length() == 0)
                continue;
            pAliases->setObject(SGString::create(szName), pAlias->getCString());
        }
    }
    return pFrame;
}

// The root dictionary of the sheet at the full path; owned by the caller (empty when it cannot be read).
SGDictionary* readSheet(const char* szFullPath)
{
    return SGDictionary::createWithContentsOfFileThreadSafe(szFullPath);
}
} // namespace

SGSpriteFrameCache::SGSpriteFrameCache() : m_pSpriteFrames(new SGDictionary()), m_pSpriteFramesAliases(new SGDictionary())
{
}

SGSpriteFrameCache::~SGSpriteFrameCache()
{
    SG_SAFE_RELEASE(m_pSpriteFrames);
    SG_SAFE_RELEASE(m_pSpriteFramesAliases);
}

SGSpriteFrameCache* SGSpriteFrameCache::sharedSpriteFrameCache()
{
    if (s_pSharedSpriteFrameCache == nullptr)
        s_pSharedSpriteFrameCache = new SGSpriteFrameCache();
    return s_pSharedSpriteFrameCache;
}

void SGSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    sgReleaseShared(s_pSharedSpriteFrameCache);
}

void SGSpriteFrameCache::addSpriteFramesWithDictionary(SGDictionary* pDict, SGTexture2D* pTexture)
{
    if (pDict == nullptr)
        return;
    SGDictionary* pMetadata = dynamic_cast<SGDictionary*>(pDict->objectForKey("metadata"));
    int nFormat = pMetadata ? std::atoi(textValue(pMetadata, "format")) : 0;
    if (nFormat < 0 || nFormat > 3)
    {
        SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): unsupported sheet format: %d", nFormat);
        return;
    }
    SGDictionary* pFrames = dynamic_cast<SGDictionary*>(pDict->objectForKey("frames"));
    SGDICT_FOREACH(pFrames, pElement)
    {
        const char* szName = pElement->getStrKey();
        if (szName[0] == '\0')
        {
            SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: empty name");
            continue;
        }
        if (m_pSpriteFrames->objectForKey(szName) != nullptr)
            continue;
        SGDictionary* pEntry = dynamic_cast<SGDictionary*>(pElement->getObject());
        if (pEntry == nullptr)
        {
            SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: not a dictionary: %s", szName);
            continue;
        }
        SGSpriteFrame* pFrame = frameFromEntry(pEntry, nFormat, pTexture, m_pSpriteFramesAliases, szName);
        m_pSpriteFrames->setObject(pFrame, szName);
        pFrame->release();
    }
}

void SGSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist, SGTexture2D* pTexture)
{
    SGAssert(pszPlist);
    SGDictionary* pDict = readSheet(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(pszPlist));
    addSpriteFramesWithDictionary(pDict, pTexture);
    SG_SAFE_RELEASE(pDict);
}

void SGSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist)
{
    SGAssert(pszPlist);
    if (m_loadedFileNames.count(pszPlist) != 0)
        return;
    SGFileUtils* pFileUtils = SGFileUtils::sharedFileUtils();
    std::string strFullPath = pFileUtils->fullPathFromRelativePath(pszPlist);
    SGDictionary* pDict = readSheet(strFullPath.c_str());
    if (pDict == nullptr)
        return;

    std::string strTexturePath;
    SGDictionary* pMetadata = dynamic_cast<SGDictionary*>(pDict->objectForKey("metadata"));
    const char* szTextureName = pMetadata ? textValue(pMetadata, "textureFileName") : "";
    if (szTextureName[0] != '\0')
        strTexturePath = pFileUtils->fullPathFromRelativeFile(szTextureName, strFullPath.c_str());
    else
        strTexturePath = strFullPath.substr(0, strFullPath.rfind('.')) + ".png";

    if (SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(strTexturePath.c_str()))
    {
        addSpriteFramesWithDictionary(pDict, pTexture);
        m_loadedFileNames.insert(pszPlist);
    }
    pDict->release();
}

void SGSpriteFrameCache::removeSpriteFramesFromFile(const char* pszPlist)
{
    SGAssert(pszPlist);
    SGDictionary* pDict = readSheet(SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(pszPlist));
    if (pDict)
    {
        SGDictionary* pFrames = dynamic_cast<SGDictionary*>(pDict->objectForKey("frames"));
        SGDICT_FOREACH(pFrames, pElement)
        {
            const char* szName = pElement->getStrKey();
            if (szName[0] != '\0' && m_pSpriteFrames->objectForKey(szName) != nullptr)
                m_pSpriteFrames->removeObjectForKey(szName);
        }
        pDict->release();
    }
    m_loadedFileNames.erase(pszPlist);
}

SGSpriteFrame* SGSpriteFrameCache::spriteFrameByName(const char* pszName)
{
    if (pszName == nullptr || pszName[0] == '\0')
        return nullptr;
    if (SGSpriteFrame* pFrame = dynamic_cast<SGSpriteFrame*>(m_pSpriteFrames->objectForKey(pszName)))
        return pFrame;
    SGString* pKey = dynamic_cast<SGString*>(m_pSpriteFramesAliases->objectForKey(pszName));
    if (pKey == nullptr)
        return nullptr;
    return dynamic_cast<SGSpriteFrame*>(m_pSpriteFrames->objectForKey(pKey->getCString()));
}

unsigned int SGSpriteFrameCache::frameCount() const
{
    return m_pSpriteFrames->count();
}
} // namespace sg2d
