/*
 * Loads an image into a deformable sprite and sets its texture to repeat. create does the loading
 * and sizing and hands out an autoreleased sprite, while SetupTexture changes the texture's
 * wrapping and filtering only when both sides are powers of two. The image name is kept for the
 * log messages alone.
 */
#include "classes/client/view/gui/components/CTileableSprite.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/textures/SGTexture2D.h"

#include <set>

using namespace sg2d;

namespace
{
bool IsPowerOfTwo(unsigned int n)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95
    // is 64. Zero would pass that test, so it is excluded first.
    return n != 0 && (n & (n - 1)) == 0;
}

// Each image is reported once, however many sprites show it.
bool FirstReport(const std::string& strImage)
{
    static std::set<std::string> reported;
    return reported.insert(strImage).second;
}
} // namespace

CTileableSprite* CTileableSprite::create(const char* szImageFile, const SGSize& size)
{
    CTileableSprite* pSprite = new CTileableSprite();
    pSprite->m_strImageFile = szImageFile ? szImageFile : "";
    if (!szImageFile || !pSprite->initWithFile(szImageFile))
    {
        g_pLogFunc("ERROR", "CTileableSprite::create(): cannot read the image \"%s\"", pSprite->m_strImageFile.c_str());
        // The sprite is not in the autorelease pool yet, so it is deleted directly.
        delete pSprite;
        return nullptr;
    }
    pSprite->InitWithSize(size);
    // The pool now holds the only reference made here; a caller that keeps the sprite must retain
    // it or add it to a parent.
    pSprite->autorelease();
    return pSprite;
}

bool CTileableSprite::InitWithSize(const SGSize& size)
{
    return CDeformableSprite::InitWithSize(size);
}

void CTileableSprite::Reset()
{
    if (IsInitialised())
        CDeformableSprite::Reset();
}

void CTileableSprite::SetupTexture()
{
    SGTexture2D* pTexture = getTexture();
    if (!pTexture)
        return;
    if (!IsPowerOfTwo(pTexture->getPixelsWide()) || !IsPowerOfTwo(pTexture->getPixelsHigh()))
    {
        if (FirstReport(m_strImageFile))
            g_pLogFunc("WARN",
                       "CTileableSprite::SetupTexture(): \"%s\" is %u x %u, not a power of two: it will not repeat",
                       m_strImageFile.c_str(), pTexture->getPixelsWide(), pTexture->getPixelsHigh());
        return;
    }
    pTexture->setAliasTexParameters();
    sgTexParams params = {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    pTexture->setTexParameters(params);
    // The minifying filter set above reads mipmap levels; without them the texture would be
    // incomplete and would not sample properly.
    pTexture->generateMipmap();
}
