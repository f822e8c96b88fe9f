#pragma once

#include "classes/client/system/resources/CImageResource.h"

// A bitmap font (".fnt"): the texture its description names.
class CFontResource : public CImageResource
{
public:
    bool Init(int nType, const std::string& strName) override;
    // The font's texture; empty when the description could not be read.
    std::string GetPath() override { return m_strTexturePath; }

private:
    std::string m_strTexturePath;
};
