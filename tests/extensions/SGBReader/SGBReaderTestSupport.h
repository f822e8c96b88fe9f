#pragma once

#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBEncoder.h"
#include "extensions/SGBReader/SGBFile.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGBSelectorResolver.h"
#include "extensions/SGBReader/SGData.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "extensions/SGBReader/SGNodeLoaderListener.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tools/sgbc/SGBTextParser.h"

namespace sgb_test
{
// The bytes of a layout written as text (parsed and encoded, without the compiler's checks, so that tests can
// make files the compiler would refuse).
inline std::vector<uint8_t> LayoutBytes(const std::string& strText)
{
    sg2d::extension::SGBDocument document;
    std::string strError;
    EXPECT_TRUE(sgbc::SGBTextParser::parse(strText, "fixture.sgbt", document, strError)) << strError;
    return sg2d::extension::SGBEncoder::encode(document);
}

// A new autoreleased buffer holding the bytes.
inline sg2d::extension::SGData* DataOf(const std::vector<uint8_t>& bytes)
{
    unsigned char* pBytes = new unsigned char[bytes.size()];
    if (!bytes.empty())
        std::memcpy(pBytes, bytes.data(), bytes.size());
    sg2d::extension::SGData* pData = new sg2d::extension::SGData(pBytes, bytes.size());
    pData->autorelease();
    return pData;
}

// The application of a tablet: the resolution scale is 2 while it lives.
class TabletApplication : public sg2d::SGApplication
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationDidReceiveMemoryWarning() override {}
    sg2d::TargetPlatform getTargetPlatform() override { return sg2d::kTargetIpad; }
};

// An owner or default binding that records what it is given.
class StubBinding : public sg2d::SGNode,
                    public sg2d::extension::SGBMemberVariableAssigner,
                    public sg2d::extension::SGBSelectorResolver,
                    public sg2d::extension::SGNodeLoaderListener
{
public:
    static StubBinding* create()
    {
        StubBinding* pBinding = new StubBinding();
        pBinding->init();
        pBinding->autorelease();
        return pBinding;
    }

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override
    {
        members.push_back({pTarget, pName->getCString(), pNode});
        return bTakeMembers;
    }
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject*, sg2d::SGString* pName) override
    {
        return strMenuSelector == pName->getCString() ? static_cast<sg2d::SEL_MenuHandler>(&StubBinding::onMenu)
                                                      : nullptr;
    }
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString* pName) override
    {
        return strControlSelector == pName->getCString()
                   ? static_cast<sg2d::extension::SEL_SGControlHandler>(&StubBinding::onControl)
                   : nullptr;
    }
    void onNodeLoaded(sg2d::SGNode* pNode, sg2d::extension::SGNodeLoader*) override
    {
        events.push_back("loaded " + std::to_string(pNode->getTag()));
    }

    void onMenu(sg2d::SGObject*) {}
    void onControl(sg2d::SGObject*, unsigned int) {}

    struct Member
    {
        sg2d::SGObject* pTarget;
        std::string strName;
        sg2d::SGNode* pNode;
    };
    std::vector<Member> members;
    std::vector<std::string> events;
    bool bTakeMembers = true;
    std::string strMenuSelector;
    std::string strControlSelector;
};

// What the game's sub-layout loader does: reads the named layout (from a table of layouts by name, with its
// extension made ".sgbi") through a copy of the reader, inside the parent's size. A missing one logs its name.
class TestSGBFileLoader : public sg2d::extension::SGBFileLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(TestSGBFileLoader)
    std::map<std::string, std::vector<uint8_t>> layouts;

protected:
    sg2d::SGNode* parsePropTypeSGBFile(sg2d::SGNode* /*pNode*/, sg2d::SGNode* pParent,
                                       sg2d::extension::SGBReader* pReader) override
    {
        using sg2d::extension::SGBReader;
        sg2d::SGString* pName = pReader->readCachedString();
        if (!SGBReader::isBundleFileName(pName->getCString()))
            return nullptr;
        const std::string strFile =
            SGBReader::concat(SGBReader::deletePathExtension(pName->getCString())->getCString(), ".sgbi")->getCString();
        auto it = layouts.find(strFile);
        if (it == layouts.end())
        {
            sg2d::SGLog("TestSGBFileLoader: sub-layout %s not found", strFile.c_str());
            return nullptr;
        }
        SGBReader* pSubReader = SGBReader::SGBReaderCopy(pReader);
        const sg2d::SGSize size = pParent ? pParent->getContentSize() : sg2d::SGSize(0, 0);
        return pSubReader->readNodeGraphFromDataForSubFile(DataOf(it->second), pReader->getOwner(), size);
    }
};

// A test with a director, a default loader library and the engine log captured.
class SGBReaderTest : public sg2d_test::SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        sg2d::SGTakeRecordedMessageBoxes();
        m_pLibrary = sg2d::extension::SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
        m_pLog = std::make_unique<sg2d_test::SGLogCapture>();
    }
    void TearDown() override
    {
        m_pLog.reset();
        m_pLibrary->release();
        SGEngineTest::TearDown();
    }

    // Reads the layout with a new reader and the given bindings; the reader is released after the read.
    sg2d::SGNode* Read(const std::vector<uint8_t>& bytes, sg2d::SGObject* pOwner = nullptr,
                       StubBinding* pDefaults = nullptr, sg2d::SGSize parentSize = sg2d::SGSize(480, 320),
                       sg2d::extension::SGBAnimationManager** ppManager = nullptr)
    {
        sg2d::extension::SGBReader* pReader =
            new sg2d::extension::SGBReader(m_pLibrary, pDefaults, pDefaults, pDefaults);
        sg2d::SGNode* pRoot = pReader->readNodeGraphFromData(DataOf(bytes), pOwner, parentSize, ppManager);
        if (ppManager && *ppManager)
        {
            (*ppManager)->retain();
            (*ppManager)->autorelease();
        }
        pReader->release();
        return pRoot;
    }

    std::vector<std::string> LogLines() const { return m_pLog->Lines(); }
    // Log lines that start with the prefix (after "SG2D: ").
    std::vector<std::string> LogLinesStartingWith(const std::string& strPrefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& strLine : m_pLog->Lines())
            if (strLine.rfind("SG2D: " + strPrefix, 0) == 0)
                lines.push_back(strLine);
        return lines;
    }

    sg2d::extension::SGNodeLoaderLibrary* m_pLibrary = nullptr;
    std::unique_ptr<sg2d_test::SGLogCapture> m_pLog;
};

inline sg2d::SGNode* ChildAt(sg2d::SGNode* pNode, unsigned int uIndex)
{
    return static_cast<sg2d::SGNode*>(pNode->getChildren()->objectAtIndex(uIndex));
}
} // namespace sgb_test
