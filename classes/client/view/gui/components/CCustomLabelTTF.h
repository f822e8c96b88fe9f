#pragma once

#include "extensions/SGBReader/SGLabelTTFLoader.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

// The layouts' system-font label: in Chinese its font is never smaller than the smallest size that stays legible.
class CCustomLabelTTF : public sg2d::SGLabelTTF
{
public:
    class CLoader;

    static constexpr float kChineseMinFontSize = 9.0f;

    // Null when the label's plain init fails.
    static CCustomLabelTTF* create();
    // The size the current language shows for a wanted size.
    static float FontSizeForLanguage(float fSize);

    void setFontSize(float fFontSize) override;
    void setFontName(const char* szFontName) override;
};

// Reads "SGLabelTTF" nodes as the engine's loader does, making this label.
class CCustomLabelTTF::CLoader : public sg2d::extension::SGLabelTTFLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, sg2d::extension::SGBReader* pReader) override;
};
