#pragma once

#include "classes/client/system/resources/CImageResource.h"

// A sprite sheet (".plist"): its texture, then its frames.
class CAtlasResource : public CImageResource
{
public:
    void OnLoaded(sg2d::SGObject* pLoaded) override;
    bool Load(bool bAsync) override;
    void Unload() override;
    void DropLoadAhead() override;
    // The sheet's "metadata"/"textureFileName" beside the description; empty when the description lacks it. Between
    // the decoding ahead and the end of the load (or its drop) the description is read once, not at each question.
    std::string GetPath() override;

private:
    std::string ReadPath() const;

    std::string m_strPath;
    bool m_bPathRead = false;
};
