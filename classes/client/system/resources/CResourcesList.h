#pragma once

#include <cstddef>
#include <vector>

class CResource;

// The resources a scene needs before it shows: held while the list runs, loaded one per call (a loading screen
// advances between calls) or all at once, in the order they were added. The first load starts what may run ahead
// on other threads for every entry (the images' decoding). Stopping, restarting or destroying a running list lets
// them go and asks for a purge.
class CResourcesList
{
public:
    CResourcesList() = default;
    virtual ~CResourcesList();
    CResourcesList(const CResourcesList&) = delete;
    CResourcesList& operator=(const CResourcesList&) = delete;

    bool Start();
    void Stop();
    void AddLayout(const char* szPath);
    void AddImage(const char* szName, int nPixelFormat);
    void AddAtlas(const char* szName, int nPixelFormat);
    void AddEffect(const char* szName);
    // Loads the next entry not loaded yet and returns the new index; -1 when that entry failed (logged): the
    // index still moves past it, so the list always comes to an end.
    int LoadNext();
    // Tries every entry; false when one of them failed.
    bool LoadAll();
    int GetPercent() const;
    bool IsComplete() const;
    bool IsRunning() const { return m_bRunning; }
    size_t GetCount() const { return m_entries.size(); }

private:
    CResource* Add(const char* szName, int nType);
    void ReleaseAll();

    std::vector<CResource*> m_entries;
    int m_nIndex = 0;
    bool m_bRunning = false;
    bool m_bLoadingAhead = false;
};
