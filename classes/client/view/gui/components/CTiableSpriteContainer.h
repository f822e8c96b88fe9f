#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CTileableSprite;

// A layout node filled with one tileable sprite of its own size.
class CTiableSpriteContainer : public CBaseSGBLayer
{
public:
    ~CTiableSpriteContainer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool OnSGBPropertyString(const char* szName, sg2d::SGString* pValue) override;

    CTileableSprite* GetSprite() const { return m_pSprite; }
    const std::string& GetSpriteName() const { return m_strSpriteName; }

private:
    // The newest sprite takes the place of the one shown before.
    void ReplaceSprite();

    CTileableSprite* m_pSprite = nullptr;
    std::string m_strSpriteName;
};
