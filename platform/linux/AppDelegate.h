#pragma once

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "sg2d/platform/SGApplication.h"

#include <functional>
#include <string>

class CGameScene;
class CKeloLatentResult;

// The game's engine application: its launch builds the system manager and shows the first scene, it forwards the
// trips to the background and back, and it turns every raised framework exception into the error popup over an
// empty scene, whose acceptance ends the game with that exception.
class AppDelegate : public sg2d::SGApplication
{
public:
    // Shows the error popup with the text; its result completes when the player accepts it (null, or a result
    // already complete: accepted at once, as when nobody can answer).
    using ErrorPopup = std::function<CKeloLatentResult*(const std::string& strText)>;
    // The first layer over the first scene (the maker's splash); null leaves the scene empty.
    using FirstLayer = std::function<void(CGameScene* pScene)>;

    AppDelegate();
    ~AppDelegate() override;

    void SetErrorPopup(ErrorPopup popup) { m_errorPopup = std::move(popup); }
    void SetFirstLayer(FirstLayer firstLayer) { m_firstLayer = std::move(firstLayer); }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidReceiveMemoryWarning() override;

    void OnFatalException(const CKeloException& exception);
    // Throws the stored exception again.
    [[noreturn]] void RethrowFatalException();
    // The error popup's listener.
    void OnErrorPopupClosed(CKeloLatentResult* pResult);

    bool HasFatalError() const { return m_bFatal; }
    // The system manager could not be made: the launch showed why and the game ends with 1.
    bool HasLaunchFailed() const { return m_bLaunchFailed; }

private:
    TEventListener<const CKeloException&> m_exceptionListener;
    CKeloException m_exception{"", 0};
    bool m_bFatal = false;
    bool m_bLaunchFailed = false;
    ErrorPopup m_errorPopup;
    FirstLayer m_firstLayer;
};
