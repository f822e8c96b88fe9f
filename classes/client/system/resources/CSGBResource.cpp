/*
 * Reads a layout file into one SGData block, which this resource keeps a reference to until it is
 * unloaded, reset or deleted.
 */
#include "classes/client/system/resources/CSGBResource.h"

#include "extensions/SGBReader/SGData.h"
#include "sg2d/platform/SGFileUtils.h"

#include <cstring>
#include <vector>

using sg2d::SGFileUtils;

CSGBResource::~CSGBResource()
{
    Unload();
}

void CSGBResource::Reset()
{
    Unload();
    CResource::Reset();
}

bool CSGBResource::Load(bool)
{
    // Dropping the old block first keeps a repeated load from leaking it.
    Unload();
    std::vector<unsigned char> bytes;
    const char* szPath = SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(GetName().c_str());
    if (!SGFileUtils::readFile(szPath, bytes) || bytes.empty())
        return false;
    // The vector ends with this call, so SGData gets a heap copy of the bytes.
    auto* pBytes = new unsigned char[bytes.size()];
    std::memcpy(pBytes, bytes.data(), bytes.size());
    m_pData = new sg2d::extension::SGData(pBytes, bytes.size());
    return true;
}

void CSGBResource::Unload()
{
    if (m_pData != nullptr)
        m_pData->release();
    m_pData = nullptr;
}
