#pragma once

#include "classes/client/system/resources/CResource.h"

#include <vector>

// A resource made of other resources (owned by the manager): references and loads pass to each of them.
class CResourcesContainer : public CResource
{
public:
    bool Init(int nType, const std::string& strName) override;
    void AddRef() override;
    void ReleaseRef() override;
    // Loads every child at once, whatever bAsync says; false when one of them fails.
    bool Load(bool bAsync) override;
    void Unload() override;
    virtual void CollectChildren() = 0;

protected:
    std::vector<CResource*> m_children;
};
