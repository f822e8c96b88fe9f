#pragma once

#include <memory>
#include <optional>
#include <string>

class CKeloNativeUIMgrLinuxWrapper;
class IKeloNativeUIView;

// The pieces of the platform's own user interface that the engine-drawn screens cannot give: the system browser,
// a native text field, alerts and a blocking loading indicator. Made once by the application shell.
class CKeloNativeUIMgr
{
public:
    // A new manager, already initialised, showing its UI through the view the start-up chose (a window's or the
    // headless recorder); the caller owns it.
    static std::unique_ptr<CKeloNativeUIMgr> Create(std::unique_ptr<IKeloNativeUIView> pView);
    CKeloNativeUIMgr(const CKeloNativeUIMgr&) = delete;
    CKeloNativeUIMgr& operator=(const CKeloNativeUIMgr&) = delete;
    virtual ~CKeloNativeUIMgr();

    // Makes the platform wrapper (kept once made, also across Release).
    bool Init();
    void Release();
    bool IsInitialized() const { return m_bInitialized; }

    // Opens the address in the system browser; an address that does not form a URL opens nothing.
    void OpenURL(const char* szAddress);

    // The text field, alert and loading-indicator operations; null before the first Init.
    CKeloNativeUIMgrLinuxWrapper* GetWrapper() const { return m_pWrapper.get(); }

private:
    explicit CKeloNativeUIMgr(std::unique_ptr<IKeloNativeUIView> pView);

    bool m_bInitialized = false;
    // Handed to the wrapper when Init makes it.
    std::unique_ptr<IKeloNativeUIView> m_pView;
    std::unique_ptr<CKeloNativeUIMgrLinuxWrapper> m_pWrapper;
};

// A query value for a web address: every byte other than letters, digits and "-", ".", "_", "~" written as "%"
// and two upper-case hexadecimal digits; none when the escaping could not be done.
std::optional<std::string> EscapeURLText(const char* szText);
