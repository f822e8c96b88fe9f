#pragma once

#include "classes/client/system/resources/CResource.h"

// An image file, loaded as a texture through the sprite manager in the resource's pixel format.
class CImageResource : public CResource
{
public:
    bool Init(int nType, const std::string& strName) override;
    bool Load(bool bAsync) override;
    void Unload() override;
    void LoadAhead() override;
    void DropLoadAhead() override;
    // The file whose texture is loaded.
    virtual std::string GetPath();

    int GetPixelFormat() const { return m_nPixelFormat; }
    void SetPixelFormat(int nFormat) { m_nPixelFormat = nFormat; }

private:
    int m_nPixelFormat = 0;
};
