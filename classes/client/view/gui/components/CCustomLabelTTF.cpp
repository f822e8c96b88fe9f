/*
 * Puts a lower limit on the font size while the game runs in Chinese. The loader creates this
 * label for layout nodes, and sizes set through setFontSize pass the limit.
 */
#include "classes/client/view/gui/components/CCustomLabelTTF.h"

#include "classes/common/IGameLocalization.h"

#include <algorithm>

using namespace sg2d;

namespace
{
constexpr int kChinese = 2;
}

CCustomLabelTTF* CCustomLabelTTF::create()
{
    CCustomLabelTTF* pLabel = new CCustomLabelTTF();
    if (!pLabel->init())
    {
        delete pLabel;
        return nullptr;
    }
    pLabel->autorelease();
    return pLabel;
}

// In Chinese a wanted 7 becomes 9 and 12 stays 12; in other languages 7 stays 7.
float CCustomLabelTTF::FontSizeForLanguage(float fSize)
{
    if (IGameLocalization::Get().GetLanguageType() == kChinese)
        return std::max(fSize, kChineseMinFontSize);
    return fSize;
}

void CCustomLabelTTF::setFontSize(float fFontSize)
{
    SGLabelTTF::setFontSize(FontSizeForLanguage(fFontSize));
}

void CCustomLabelTTF::setFontName(const char* szFontName)
{
    SGLabelTTF::setFontName(szFontName);
}

SGNode* CCustomLabelTTF::CLoader::createSGNode(SGNode* /*pParent*/, extension::SGBReader* /*pReader*/)
{
    return CCustomLabelTTF::create();
}
