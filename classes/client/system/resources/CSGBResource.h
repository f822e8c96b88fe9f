#pragma once

#include "classes/client/system/resources/CResource.h"

namespace sg2d::extension
{
class SGData;
}

// A layout file, by its full relative path, held in memory while loaded.
class CSGBResource : public CResource
{
public:
    ~CSGBResource() override;
    void Reset() override;
    // Reads the whole file; a missing or empty file is a failed load.
    bool Load(bool bAsync) override;
    void Unload() override;
    // The bytes; null while unloaded.
    sg2d::extension::SGData* GetData() const { return m_pData; }

private:
    sg2d::extension::SGData* m_pData = nullptr;
};
