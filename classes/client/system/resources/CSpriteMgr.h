#pragma once

class CImageResource;
class CAtlasResource;

// The texture loader behind image, sheet and font resources, with the default pixel format of each kind.
class CSpriteMgr
{
public:
    CSpriteMgr() = default;
    virtual ~CSpriteMgr();

    bool Init();
    // Loads the resource's texture in its pixel format (queued with bAsync); the image default is restored
    // after. False when the texture cannot be loaded.
    bool LoadTexture(CImageResource* pResource, bool bAsync);
    bool UnloadTexture(CImageResource* pResource);
    // Starts decoding the resource's image on a worker thread, for its LoadTexture to find decoded.
    void DecodeAhead(CImageResource* pResource);
    void DropDecodeAhead(CImageResource* pResource);
    // The texture, and at once the sheet's frames.
    bool LoadSheet(CAtlasResource* pResource, bool bAsync);
    bool UnloadSheet(CAtlasResource* pResource);

    int GetImageFormat() const { return m_nImageFormat; }
    int GetAnimationFormat() const { return m_nAnimationFormat; }
    int GetFontFormat() const { return m_nFontFormat; }

    // The manager the owner registered; a process-wide fallback until then.
    static CSpriteMgr& Get();
    static void SetInstance(CSpriteMgr* pInstance);

private:
    bool m_bInitialised = false;
    int m_nImageFormat = 0;
    int m_nAnimationFormat = 6;
    int m_nFontFormat = 6;
    static CSpriteMgr* ms_pInstance;
};
