#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/IFaceGenerator.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameObjectDef.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Helpers of the definition and content tests.
namespace DefTest
{
using TJson = CJson::Ptr;

inline TJson Parse(const std::string& strText)
{
    TJson json = CJson::Parse(strText);
    EXPECT_NE(json, nullptr) << "bad test JSON: " << strText;
    return json;
}

inline std::string Print(const cJSON* pJson)
{
    return CJsonPrinter::Print(pJson);
}

// The definition's Save as unformatted JSON text.
inline std::string SaveText(const CGameObjectDef& def)
{
    TJson json(def.Save());
    return Print(json.get());
}

template <typename T> std::unique_ptr<T> Load(const std::string& strJson)
{
    auto pDef = std::make_unique<T>();
    TJson json = Parse(strJson);
    EXPECT_TRUE(pDef->Load(json.get()));
    return pDef;
}

// Loading what Save wrote gives a definition that saves the same text.
template <typename T> std::unique_ptr<T> ReloadSaved(const T& def)
{
    const std::string strSaved = SaveText(def);
    std::unique_ptr<T> pReloaded = Load<T>(strSaved);
    EXPECT_EQ(SaveText(*pReloaded), strSaved);
    return pReloaded;
}

inline std::string CheckText(const CGameObjectDef& def)
{
    std::string strErrors;
    (void)def.Check(strErrors);
    return strErrors;
}

// Loads the definition and hands it to the manager, which owns it from then on.
template <typename T> T* AddDef(CGameContentMgr& content, const std::string& strJson)
{
    T* pDef = Load<T>(strJson).release();
    EXPECT_TRUE(content.RegisterDef(pDef));
    return pDef;
}

// Stands in for the engine's sprites: knows a set of frames and records the nodes it makes.
class CFakeGraphics : public IGameGraphics
{
public:
    struct SNode
    {
        std::string strFrame; // empty for a plain node
        SColorRGB color{255, 255, 255};
        std::vector<SNode*> children;
        float fX = 0.0f;
        float fY = 0.0f;
        float fScale = 1.0f;
    };

    explicit CFakeGraphics(std::set<std::string> frames = {}) : m_frames(std::move(frames)) { Register(this); }
    ~CFakeGraphics() override { Register(nullptr); }

    bool HasSpriteFrame(const std::string& strFrameName) override { return m_frames.count(strFrameName) > 0; }
    sg2d::SGNode* CreateNode() override { return Make(""); }
    sg2d::SGNode* CreateSprite(const std::string& strFrameName) override { return Make(strFrameName); }
    void SetColor(sg2d::SGNode* pNode, const SColorRGB& color) override { Get(pNode)->color = color; }
    void AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild) override
    {
        Get(pParent)->children.push_back(Get(pChild));
    }
    void SetPositionX(sg2d::SGNode* pNode, float fX) override { Get(pNode)->fX = fX; }
    void SetPositionY(sg2d::SGNode* pNode, float fY) override { Get(pNode)->fY = fY; }
    void SetScale(sg2d::SGNode* pNode, float fScale) override { Get(pNode)->fScale = fScale; }

    // The recorded node behind a handle the fake gave out.
    static SNode* Get(sg2d::SGNode* pNode) { return reinterpret_cast<SNode*>(pNode); }
    void AddFrame(const std::string& strFrame) { m_frames.insert(strFrame); }

private:
    sg2d::SGNode* Make(const std::string& strFrame)
    {
        m_nodes.push_back(std::make_unique<SNode>());
        m_nodes.back()->strFrame = strFrame;
        return reinterpret_cast<sg2d::SGNode*>(m_nodes.back().get());
    }

    std::set<std::string> m_frames;
    std::vector<std::unique_ptr<SNode>> m_nodes;
};

// A face generator that builds a face from any non-empty description.
class CFakeFaceGenerator : public IFaceGenerator
{
public:
    CFakeFaceGenerator() { Register(this); }
    ~CFakeFaceGenerator() override { Register(nullptr); }
    sg2d::SGNode* CreateFaceSprite(const std::string& strDescription) override
    {
        asked.push_back(strDescription);
        return strDescription.empty() ? nullptr : reinterpret_cast<sg2d::SGNode*>(&m_face);
    }
    std::vector<std::string> asked;

private:
    int m_face = 0;
};

// Records the message boxes shown while it lives.
class CFakeMessageBox : public IGameMessageBox
{
public:
    CFakeMessageBox() { Register(this); }
    ~CFakeMessageBox() override { Register(nullptr); }
    void Show(const std::string& strMessage, const std::string& strTitle) override
    {
        shown.emplace_back(strMessage, strTitle);
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// Records the framework exceptions raised while it lives: (place, code).
class CExceptionRecorder
{
public:
    CExceptionRecorder() { m_listener.Connect(CKeloException::GetExceptionSignal(), this, &CExceptionRecorder::On); }
    void On(const CKeloException& exception) { raised.emplace_back(exception.GetWhere(), exception.GetCode()); }
    std::vector<std::pair<std::string, int>> raised;

private:
    TEventListener<const CKeloException&> m_listener;
};

// The game randomizer for the test's lifetime, with a fixed state.
class CSeededRandomizer
{
public:
    explicit CSeededRandomizer(uint32_t uState = 12345u)
    {
        m_randomizer.SetState(uState);
        CGameRandomizer::SetInstance(&m_randomizer);
    }
    ~CSeededRandomizer() { CGameRandomizer::SetInstance(nullptr); }
    CGameRandomizer& Get() { return m_randomizer; }

private:
    CGameRandomizer m_randomizer;
};
} // namespace DefTest
