// Image files (PNG, JPEG, TIFF, recognised by their content) decoded to pixels, and PVR data cut into its levels.
#include "sg2d/platform/SGImage.h"
#include "sg2d/textures/SGTexturePVR.h"

#include <vector>

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1u << 20)
        return 0;
    sg2d::SGImage* pImage = new sg2d::SGImage();
    (void)pImage->initWithImageData(pData, static_cast<int>(uSize));
    pImage->release();
    std::vector<unsigned char> bytes(pData, pData + uSize);
    sg2d::SGTexturePVR* pPVR = new sg2d::SGTexturePVR();
    (void)pPVR->unpackPVRData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    pPVR->release();
    return 0;
}
