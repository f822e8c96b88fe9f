/*
 * Reads sprite sheets and keeps their frames by name, so that sprites can look them up. A sheet is
 * a dictionary whose "metadata" gives a format from 0 to 3 and whose "frames" maps names to
 * entries. The file methods load that dictionary and, if needed, its texture;
 * addSpriteFramesWithDictionary then turns each entry into a frame by way of readGeometry and a
 * range check. Format 3 entries can also list aliases, kept in a second dictionary that
 * spriteFrameByName consults when no frame has the name. Sheets added without a given texture are
 * remembered by file name and not read twice.
 */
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

#include <cerrno>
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
    // A missing key gives null, and the cast leaves it null, so absent and non-text values take
    // the same path. The text belongs to the dictionary's string and is to be used while the
    // dictionary lives.
    SGString* pString = dynamic_cast<SGString*>(pDict->objectForKey(szKey));
    return pString ? pString->getCString() : "";
}

// Sheets are far smaller; a larger or undefined figure is not one of a sheet.
const float kMaxExtent = 16777216.0f;

// Missing or unreadable text gives 0. Text such as "nan" or "inf" does parse, which is why the
// results go through usable.
float floatValue(SGDictionary* pDict, const char* szKey)
{
    return std::strtof(textValue(pDict, szKey), nullptr);
}

// The magnitude of a whole number (some tools write sizes negative); NaN when it is out of range.
float wholeMagnitude(SGDictionary* pDict, const char* szKey)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look out of range.
    errno = 0;
    const long nValue = std::strtol(textValue(pDict, szKey), nullptr, 10);
    if (errno == ERANGE || nValue > kMaxExtent || nValue < -kMaxExtent)
        return NAN;
    // The range test above comes first, so the negation cannot overflow. "-64" gives 64, and
    // "64.9" gives 64 because strtol stops at the point.
    return static_cast<float>(nValue < 0 ? -nValue : nValue);
}

bool usable(float fValue)
{
    return std::isfinite(fValue) && std::fabs(fValue) <= kMaxExtent;
}

// Zero is accepted as a size, a negative value is not.
bool usableSize(float fWidth, float fHeight)
{
    return usable(fWidth) && usable(fHeight) && fWidth >= 0.0f && fHeight >= 0.0f;
}

bool boolValue(SGDictionary* pDict, const char* szKey)
{
    SGString text(textValue(pDict, szKey));
    return text.boolValue();
}

// The geometry of a frame as a sheet entry gives it, in pixels.
struct FrameGeometry
{
    float x = 0, y = 0, width = 0, height = 0;
    bool bRotated = false;
    SGPoint offset;
    float originalWidth = 0, originalHeight = 0;

    // Positions and offsets may be negative; sizes may not. A NaN from wholeMagnitude fails here
    // and so rejects the whole entry.
    bool isUsable() const
    {
        return usable(x) && usable(y) && usableSize(width, height) && usable(offset.x) && usable(offset.y) &&
               usableSize(originalWidth, originalHeight);
    }
};

// Format 0 spreads the figures over separate number keys, while formats 1 to 3 pack them into
// rectangle, size and point strings. A missing key in format 0 counts as 0.
FrameGeometry readGeometry(SGDictionary* pEntry, int nFormat)
{
    FrameGeometry geometry;
    if (nFormat == 0)
    {
        geometry.x = floatValue(pEntry, "x");
        geometry.y = floatValue(pEntry, "y");
        geometry.width = floatValue(pEntry, "width");
        geometry.height = floatValue(pEntry, "height");
        geometry.offset = SGPoint(floatValue(pEntry, "offsetX"), floatValue(pEntry, "offsetY"));
        // Only the original size drops its sign: an originalWidth of "-64" counts as 64, whereas a
        // width of "-64" makes the entry unusable.
        geometry.originalWidth = wholeMagnitude(pEntry, "originalWidth");
        geometry.originalHeight = wholeMagnitude(pEntry, "originalHeight");
        return geometry;
    }
    // Format 3 takes the rectangle's origin and the sprite's own size.
    const SGRect rect = SGRectFromString(textValue(pEntry, nFormat == 3 ? "textureRect" : "frame"));
    const SGSize size = nFormat == 3 ? SGSizeFromString(textValue(pEntry, "spriteSize")) : rect.size;
    const SGSize original = SGSizeFromString(textValue(pEntry, nFormat == 3 ? "spriteSourceSize" : "sourceSize"));
    geometry.x = rect.origin.x;
    geometry.y = rect.origin.y;
    geometry.width = size.width;
    geometry.height = size.height;
    // Format 1 has no rotation, so its frames stay unrotated even if the entry has a "rotated"
    // key.
    geometry.bRotated =
        nFormat == 3 ? boolValue(pEntry, "textureRotated") : nFormat == 2 && boolValue(pEntry, "rotated");
    geometry.offset = SGPointFromString(textValue(pEntry, nFormat == 3 ? "spriteOffset" : "offset"));
    geometry.originalWidth = original.width;
    geometry.originalHeight = original.height;
    return geometry;
}

// The frame an entry of a sheet describes (pixels); null (logged) when its figures cannot make a frame.
SGSpriteFrame* frameFromEntry(SGDictionary* pEntry, int nFormat, SGTexture2D* pTexture, SGDictionary* pAliases,
                              const char* szName)
{
    // The figures are checked before the frame is created, so a rejected entry leaves neither a
    // frame nor aliases behind. A returned frame carries a reference that the caller has to
    // release.
    const FrameGeometry geometry = readGeometry(pEntry, nFormat);
    if (!geometry.isUsable())
    {
        SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: negative, undefined or "
              "out-of-range size or position: %s",
              szName);
        return nullptr;
    }
    SGSpriteFrame* pFrame = new SGSpriteFrame();
    pFrame->initWithTexture(pTexture, SGRect(geometry.x, geometry.y, geometry.width, geometry.height),
                            geometry.bRotated, geometry.offset,
                            SGSize(geometry.originalWidth, geometry.originalHeight));
    if (nFormat != 3)
        return pFrame;
    SGArray* pAliasList = dynamic_cast<SGArray*>(pEntry->objectForKey("aliases"));
    SGARRAY_FOREACH(pAliasList, pObject)
    {
        SGString* pAlias = dynamic_cast<SGString*>(pObject);
        if (pAlias == nullptr || pAlias->length() == 0)
            continue;
        // Stored from alias to frame name, not to the frame itself, so a lookup through an alias
        // takes a second step in spriteFrameByName.
        pAliases->setObject(SGString::create(szName), pAlias->getCString());
    }
    return pFrame;
}

// The root dictionary of the sheet at the full path; owned by the caller (empty when it cannot be read).
SGDictionary* readSheet(const char* szFullPath)
{
    return SGDictionary::createWithContentsOfFileThreadSafe(szFullPath);
}
} // namespace

SGSpriteFrameCache::SGSpriteFrameCache()
    : m_pSpriteFrames(new SGDictionary()), m_pSpriteFramesAliases(new SGDictionary())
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
    // A sheet without metadata, or without a readable format, is treated as format 0.
    const long nFormat = pMetadata ? std::strtol(textValue(pMetadata, "format"), nullptr, 10) : 0;
    if (nFormat < 0 || nFormat > 3)
    {
        SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): unsupported sheet format: %ld", nFormat);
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
        // The first frame under a name stays: a later sheet with the same name does not replace
        // it, and the aliases in its entry are not read either.
        if (m_pSpriteFrames->objectForKey(szName) != nullptr)
            continue;
        SGDictionary* pEntry = dynamic_cast<SGDictionary*>(pElement->getObject());
        if (pEntry == nullptr)
        {
            SGLog("SGSpriteFrameCache::addSpriteFramesWithDictionary(): frame skipped: not a dictionary: %s", szName);
            continue;
        }
        SGSpriteFrame* pFrame =
            frameFromEntry(pEntry, static_cast<int>(nFormat), pTexture, m_pSpriteFramesAliases, szName);
        if (pFrame == nullptr)
            continue;
        m_pSpriteFrames->setObject(pFrame, szName);
        // Gives up the reference from creation, leaving the dictionary as the frame's holder.
        pFrame->release();
    }
}

// Neither checks nor records the loaded file names, so each call reads the sheet again. An
// unreadable sheet that comes back null is ignored by addSpriteFramesWithDictionary.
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
    // The name is compared as the caller wrote it, before it is resolved to a full path.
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
    // A texture named in the metadata is resolved relative to the sheet. Otherwise the sheet's own
    // extension is replaced, so "ui/icons.plist" looks for "ui/icons.png".
    if (szTextureName[0] != '\0')
        strTexturePath = pFileUtils->fullPathFromRelativeFile(szTextureName, strFullPath.c_str());
    else
        strTexturePath = strFullPath.substr(0, strFullPath.rfind('.')) + ".png";

    // Without a texture no frames are added and the name is not recorded, so a later call tries
    // again.
    if (SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(strTexturePath.c_str()))
    {
        addSpriteFramesWithDictionary(pDict, pTexture);
        m_loadedFileNames.insert(pszPlist);
    }
    pDict->release();
}

// Reads the sheet again to learn its frame names, then removes the frames stored under them.
// Aliases stay, but they resolve to null while their frame is absent.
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
    // Done even when the sheet could not be read, so the next addSpriteFramesWithFile loads it
    // afresh.
    m_loadedFileNames.erase(pszPlist);
}

// A frame's own name wins over an equal alias. An alias is followed one step only, so one that
// names another alias gives null. The cache keeps its reference; a caller that stores the frame
// has to retain it.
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

// Counts frames only; aliases add nothing.
unsigned int SGSpriteFrameCache::frameCount() const
{
    return m_pSpriteFrames->count();
}
} // namespace sg2d
