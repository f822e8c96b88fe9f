/*
 * Hooks a member listener to the class-wide closed event, so a test can compare the count before
 * and after.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"

// Counts the image popups' closed events heard while it lives.
class CImagePopupClosedCount
{
public:
    CImagePopupClosedCount()
    {
        m_listener.Connect(CBasicPopupImage::OnClosed(), this, &CImagePopupClosedCount::OnClosed);
    }
    // The listener is bound to this object's address, which a copy would not share.
    CImagePopupClosedCount(const CImagePopupClosedCount&) = delete;
    CImagePopupClosedCount& operator=(const CImagePopupClosedCount&) = delete;

    int Get() const { return m_nClosed; }

private:
    void OnClosed(int) { ++m_nClosed; }

    int m_nClosed = 0;
    TEventListener<int> m_listener;
};
