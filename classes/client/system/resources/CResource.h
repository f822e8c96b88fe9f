#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

// One loadable asset, found by its name within its kind. The resource manager creates and deletes it; holders
// count themselves with AddRef and ReleaseRef, and a purge unloads what nobody holds.
class CResource : public sg2d::SGObject
{
public:
    // The kind codes, also the index of the manager's map for the kind.
    enum EType
    {
        kImage = 0,
        kAtlas = 1,
        kAnimation = 2,
        kEffect = 3,
        kFont = 4,
        kSound = 5,
        kSGB = 6,
        kTypeCount = 7
    };

    virtual bool Init(int nType, const std::string& strName);
    virtual void Reset();
    // Marks the resource loaded (the completion of a texture load; a null texture is a failed load).
    virtual void OnLoaded(sg2d::SGObject* pLoaded);
    virtual bool IsLoaded() const { return m_bLoaded; }
    virtual void AddRef();
    virtual void ReleaseRef();
    // Loads the asset (or queues it, with bAsync); false when it cannot be loaded.
    virtual bool Load(bool bAsync) = 0;
    virtual void Unload() = 0;
    // Starts the part of a later load that may run on other threads (an image's decoding); nothing by default.
    virtual void LoadAhead() {}
    // Lets go of what LoadAhead started when the load will not come.
    virtual void DropLoadAhead() {}

    // Loads at once unless the resource is loaded and held: false then, and when the load fails (logged with the
    // kind and the name; the resource stays unloaded).
    bool LoadNow();
    void UnloadIfUnused();
    // Counts the asset as in memory without loading it here (the sound manager preloads its effects itself).
    void MarkLoaded() { m_bLoaded = true; }

    int GetType() const { return m_nType; }
    const std::string& GetName() const { return m_strName; }
    int GetUseCount() const { return m_nUseCount; }
    bool IsInitialised() const { return m_bInitialised; }
    static const char* TypeName(int nType);

protected:
    void SetLoaded(bool bLoaded) { m_bLoaded = bLoaded; }

private:
    int m_nType = 0;
    std::string m_strName;
    bool m_bLoaded = false;
    bool m_bInitialised = false;
    int m_nUseCount = 0;
};
