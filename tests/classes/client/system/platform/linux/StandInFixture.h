/*
 * Sets up the shared environment of the Linux platform tests and takes it down again. The
 * controller is registered globally, and addresses sent to the browser are collected in m_opened
 * instead of being opened.
 */
#pragma once

#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloURLOpener.h"
#include "classes/client/system/platform/linux/AppController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A launched controller with the default stand-ins, and a native UI whose browser launches are recorded.
class CStandInFixture : public testing::Test
{
protected:
    CStandInFixture()
    {
        AppController::SetRef(&m_controller);
        m_pNativeUI = CKeloNativeUIMgr::Create(std::make_unique<CKeloNativeUIRecorder>());
        CKeloURLOpener::SetLauncher(
            [this](const std::vector<std::string>& args)
            {
                // The address is the last launch argument.
                m_opened.push_back(args.empty() ? "" : args.back());
                return true;
            });
    }
    ~CStandInFixture() override
    {
        // The launcher holds this fixture's pointer, so it must go before the members do.
        CKeloURLOpener::SetLauncher({});
        AppController::SetRef(nullptr);
    }

    AppController m_controller;
    std::unique_ptr<CKeloNativeUIMgr> m_pNativeUI;
    std::vector<std::string> m_opened;
};
