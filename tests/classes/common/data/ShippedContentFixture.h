#pragma once

#include "classes/common/data/CGameContentMgr.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/support/TestSupport.h"

namespace DefTest
{
// The game's own design files, loaded as the bundle ships them, with the message boxes, exceptions and log of the
// load recorded.
class CShippedContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_content.SetBundleDir(TestSupport::BundleDir());
        m_content.LoadAll();
    }

    CFakeFaceGenerator m_faces;
    CFakeMessageBox m_messageBox;
    CExceptionRecorder m_exceptions;
    CLogCapture m_log;
    CGameContentMgr m_content;
};
} // namespace DefTest
