#pragma once

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "extensions/SGBReader/SGBFile.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGLayerLoader.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

// One get-or-create for every registered class: the node parked in the pool of its name, else its own layout
// read through the resource cache; null when neither gives a T.
template <class T> T* GetOrCreateLayer(CGameViewDirector* pDirector, const char* szName, sg2d::SGNode* pParent)
{
    if (pDirector == nullptr || szName == nullptr)
        return nullptr;
    CBaseSGBLayer* pNode = pDirector->GetPooledNode(szName);
    if (pNode == nullptr)
    {
        const char* szLayout = CLayoutClassTable::LayoutOf(szName);
        if (szLayout == nullptr || szLayout[0] == '\0')
        {
            g_pLogFunc("WARN", "GetOrCreateLayer(): %s has no layout of its own", szName);
            return nullptr;
        }
        pNode = pDirector->LoadSGB(szLayout, pParent);
    }
    return dynamic_cast<T*>(pNode);
}

// The same, under the registered name of class T.
template <class T> T* GetOrCreateLayer(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<T>(pDirector, TLayoutClassName<T>::kName, pParent);
}

// What every game loader does with sub-layouts: read through the game's resource cache into the placeholder;
// a "sgbFile" on any other node is dropped, never cast.
template <class TBase> class TGameLoaderBase : public TBase
{
protected:
    sg2d::SGNode* parsePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                       sg2d::extension::SGBReader* pReader) override
    {
        CGameViewDirector* pDirector = CGameViewDirector::Get();
        if (pDirector == nullptr)
            return TBase::parsePropTypeSGBFile(pNode, pParent, pReader);
        return pDirector->LoadSubSGB(pParent, pReader);
    }

    void onHandlePropTypeSGBFile(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                 sg2d::SGNode* pSubNode, sg2d::extension::SGBReader* pReader) override
    {
        if (std::strcmp(szPropName, "sgbFile") != 0)
        {
            TBase::onHandlePropTypeSGBFile(pNode, pParent, szPropName, pSubNode, pReader);
            return;
        }
        if (auto* pPlaceholder = dynamic_cast<sg2d::extension::SGBFile*>(pNode))
            pPlaceholder->setSGBFileNode(pSubNode);
        else
            g_pLogFunc("WARN", "TGameLoaderBase::onHandlePropTypeSGBFile(): \"sgbFile\" on a node that is not a "
                               "sub-layout placeholder: dropped");
    }
};

// The loader of a layout-bound game class T: creates and names it, and offers the custom property types to its
// hooks before the engine's handling.
template <class T, class TBase = sg2d::extension::SGLayerLoader> class CGenericLoader : public TGameLoaderBase<TBase>
{
public:
    // szNodeName: the registration name the nodes carry.
    static CGenericLoader* loader(const char* szNodeName)
    {
        CGenericLoader* pLoader = new CGenericLoader(szNodeName);
        pLoader->autorelease();
        return pLoader;
    }

    void afterNodeLoaded(sg2d::SGNode* pNode) override
    {
        TBase::afterNodeLoaded(pNode);
        if (auto* pLayer = dynamic_cast<T*>(pNode))
            pLayer->SetSGBName(m_strName.c_str());
    }

    const std::string& GetName() const { return m_strName; }

protected:
    explicit CGenericLoader(const char* szNodeName) : m_strName(szNodeName) {}

    // With a reader a new T, which adopts the reading file's manager when it is the file's root; without one,
    // the class's get-or-create.
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, sg2d::extension::SGBReader* pReader) override
    {
        if (pReader == nullptr)
            return GetOrCreateLayer<T>(CGameViewDirector::Get(), m_strName.c_str(), pParent);
        T* pNode = new T();
        pNode->SetAnimationManager(pReader->getAnimationManager());
        pNode->autorelease();
        CGameViewDirector* pDirector = CGameViewDirector::Get();
        if (pDirector != nullptr && pNode->GetAnimationManager() != nullptr)
            pDirector->NoteReadRoot(pNode);
        return pNode;
    }

    using TFloatPair = std::array<float, 2>;
#define SGB_HOOK(Handler, Type, Hook, Value)                                                                           \
    void Handler(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szName, Type value,                           \
                 sg2d::extension::SGBReader* pReader) override                                                         \
    {                                                                                                                  \
        auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pNode);                                                            \
        if (pLayer == nullptr || !pLayer->Hook(szName, Value))                                                         \
            TBase::Handler(pNode, pParent, szName, value, pReader);                                                    \
    }
    SGB_HOOK(onHandlePropTypePoint, sg2d::SGPoint, OnSGBPropertyPoint, value)
    SGB_HOOK(onHandlePropTypeSize, sg2d::SGSize, OnSGBPropertySize, value)
    SGB_HOOK(onHandlePropTypeScaleLock, const TFloatPair&, OnSGBPropertyFloat, value[0])
    SGB_HOOK(onHandlePropTypeFloatScale, float, OnSGBPropertyFloat, value)
    SGB_HOOK(onHandlePropTypeInteger, int, OnSGBPropertyInteger, value)
    SGB_HOOK(onHandlePropTypeIntegerLabeled, int, OnSGBPropertyIntegerLabeled, value)
    SGB_HOOK(onHandlePropTypeCheck, bool, OnSGBPropertyCheck, value)
    SGB_HOOK(onHandlePropTypeSpriteFrame, sg2d::SGSpriteFrame*, OnSGBPropertySpriteFrame, value)
    SGB_HOOK(onHandlePropTypeByte, unsigned char, OnSGBPropertyByte, value)
    SGB_HOOK(onHandlePropTypeColor3, sg2d::sgColor3B, OnSGBPropertyColor3, value)
    SGB_HOOK(onHandlePropTypeBlendFunc, sg2d::sgBlendFunc, OnSGBPropertyBlendFunc, value)
    SGB_HOOK(onHandlePropTypeFntFile, sg2d::SGString*, OnSGBPropertyFntFile, value)
    SGB_HOOK(onHandlePropTypeString, sg2d::SGString*, OnSGBPropertyString, value)
    SGB_HOOK(onHandlePropTypeText, sg2d::SGString*, OnSGBPropertyText, value)
    SGB_HOOK(onHandlePropTypeFontTTF, sg2d::SGString*, OnSGBPropertyFontTTF, value)
    SGB_HOOK(onHandlePropTypeBlockSGControl, sg2d::extension::BlockSGControlData*, OnSGBPropertyBlockSGControl, value)
#undef SGB_HOOK

private:
    std::string m_strName;
};

// The loader of an engine class the game reads itself: constructed without the engine's init (the layout's
// properties set it up), with sub-layouts read through the game's cache.
template <class T, class TBase = sg2d::extension::SGNodeLoader> class CGenericSGLoader : public TGameLoaderBase<TBase>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CGenericSGLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode*, sg2d::extension::SGBReader*) override
    {
        T* pNode = new T();
        pNode->autorelease();
        return pNode;
    }
};

// The loader of a game layer that no layout describes (a screen laid out in code): made by its registered name.
template <class T> class CSceneLayerLoader : public sg2d::extension::SGLayerLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CSceneLayerLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode*, sg2d::extension::SGBReader*) override
    {
        T* pNode = new T();
        pNode->autorelease();
        return pNode;
    }
};

// Loader makers in the form the loader registry keeps (CLoaderFactories::TFactory).
template <class T> sg2d::extension::SGNodeLoader* MakeGenericLoader(const char* szNodeName)
{
    return CGenericLoader<T>::loader(szNodeName);
}

template <class T> sg2d::extension::SGNodeLoader* MakeSceneLayerLoader(const char*)
{
    return CSceneLayerLoader<T>::loader();
}

// The maker of class T's loader: TLoader's (a class's own loader, T::CLoader for a row that says "loader own"), else
// the generic loader.
template <class T, class TLoader = void> sg2d::extension::SGNodeLoader* MakeLoader(const char* szNodeName)
{
    if constexpr (std::is_void_v<TLoader>)
        return MakeGenericLoader<T>(szNodeName);
    else
        return TLoader::loader();
}

// Adds the maker of screen T's loader (a layer laid out in code) to the loader registry under its class name.
template <class T> void AddSceneLayerLoader()
{
    CLoaderFactories::Add(TLayoutClassName<T>::kClass, &MakeSceneLayerLoader<T>);
}

// Adds the maker of class T's loader to the loader registry under its class name (the loader lists the layout class
// table generates call these).
template <class T, class TLoader = void> void AddLoader()
{
    CLoaderFactories::Add(TLayoutClassName<T>::kClass, &MakeLoader<T, TLoader>);
}

// The same as a default, which a maker added for the class before or after wins over.
template <class T, class TLoader = void> void AddDefaultLoader()
{
    CLoaderFactories::AddDefault(TLayoutClassName<T>::kClass, &MakeLoader<T, TLoader>);
}

// The placeholder's constructor is its own; it is an empty node either way.
template <>
inline sg2d::SGNode*
CGenericSGLoader<sg2d::extension::SGBFile, sg2d::extension::SGBFileLoader>::createSGNode(sg2d::SGNode*,
                                                                                         sg2d::extension::SGBReader*)
{
    return sg2d::extension::SGBFile::create();
}
