/*
 * Opens an SDL2 window with an OpenGL ES 2.0 context and puts finished frames on screen, either by
 * swapping buffers or by copying a rectangle of the back buffer through GLX. create() fills an
 * Impl step by step, and its destructor undoes whatever steps were reached, so a failed create()
 * needs no cleanup of its own. findPartCopy() chooses the presenting path once; from then on
 * swapBuffers(), presentPart() and keepsPixels() all go by whether copySubBuffer is set.
 */
#include "sg2d/platform/linux/SGWindowGLSurface.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/linux/SGDriverCodePages.h"
#include "sg2d/platform/linux/SGHeapRetention.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <thread>

namespace sg2d
{
namespace
{
// SDL's message box waits for the user; a thread of its own lets the engine go on at once, as it expects.
void ShowWindowMessageBox(const char* szMessage, const char* szTitle)
{
    // Copied into strings because the detached thread can outlive the caller's pointers. Null
    // becomes an empty string, since std::string cannot be built from null.
    std::string strMessage = szMessage ? szMessage : "";
    std::string strTitle = szTitle ? szTitle : "";
    std::thread(
        [strMessage, strTitle]()
        {
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, strTitle.c_str(), strMessage.c_str(), nullptr) !=
                0)
                SGLog("SGMessageBox(): cannot show \"%s\": %s", strMessage.c_str(), SDL_GetError());
        })
        .detach();
}
// GLX's calls for a copy of part of the back buffer to the window, looked up in the GLX library SDL loaded (if it
// did), so that nothing links against GLX: an X display and drawable are opaque here.
using GLXGetCurrentPointer = void* (*)();
using GLXGetCurrentDrawable = unsigned long (*)();
using GLXQueryExtensionsString = const char* (*)(void*, int);
using GLXGetProcAddress = void* (*)(const unsigned char*);
using GLXCopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);

// Gives null when the library lacks the name, so a caller must test the result before calling it.
template <class TFunction> TFunction Symbol(void* pLibrary, const char* szName)
{
    return reinterpret_cast<TFunction>(dlsym(pLibrary, szName));
}

// Whether the space-separated list names the extension.
bool NamesExtension(const char* szList, const char* szName)
{
    const size_t uLength = std::strlen(szName);
    // A match counts only as a whole word, so a longer name that contains this one is passed over.
    // Looking for "GLX_a" in "GLX_ab GLX_a", the first hit is followed by 'b' and is rejected; the
    // search resumes five characters on and accepts the second, which has a space before it and
    // the terminator after it. A null list gives false.
    for (const char* szAt = szList; szAt != nullptr && (szAt = std::strstr(szAt, szName)) != nullptr; szAt += uLength)
    {
        const bool bStarts = szAt == szList || szAt[-1] == ' ';
        if (bStarts && (szAt[uLength] == ' ' || szAt[uLength] == '\0'))
            return true;
    }
    return false;
}
} // namespace

// Owns what create() acquires. Each field starts out empty, and the destructor tests each one, so
// an Impl may be destroyed at any stage of being filled.
struct SGWindowGLSurface::Impl
{
    bool bVideoStarted = false;
    SDL_Window* pWindow = nullptr;
    SDL_GLContext context = nullptr;
    SGMessageBoxPresenter pPreviousPresenter = nullptr;
    // Set when the context is GLX's and it copies part of the back buffer to the window.
    GLXCopySubBuffer copySubBuffer = nullptr;
    // The display and drawable that were current in findPartCopy(). They are read only when
    // copySubBuffer is set, and are borrowed, so the destructor leaves them alone.
    void* pDisplay = nullptr;
    unsigned long uDrawable = 0;
    void* pGLXLibrary = nullptr;

    // With the context current: takes GLX's part copy if the context is GLX's and offers one (screen 0's list, as
    // SDL opens it). SDL's other drivers, and X through EGL, swap buffers.
    void findPartCopy()
    {
        const char* szDriver = SDL_GetCurrentVideoDriver();
        if (szDriver == nullptr || std::strcmp(szDriver, "x11") != 0)
            return;
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so a GLX that
        // nobody uses is not pulled in. A handle obtained here holds a reference, which the
        // destructor gives back with dlclose().
        pGLXLibrary = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (pGLXLibrary == nullptr)
            pGLXLibrary = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (pGLXLibrary == nullptr)
            return;
        const auto getContext = Symbol<GLXGetCurrentPointer>(pGLXLibrary, "glXGetCurrentContext");
        const auto getDisplay = Symbol<GLXGetCurrentPointer>(pGLXLibrary, "glXGetCurrentDisplay");
        const auto getDrawable = Symbol<GLXGetCurrentDrawable>(pGLXLibrary, "glXGetCurrentDrawable");
        const auto queryExtensions = Symbol<GLXQueryExtensionsString>(pGLXLibrary, "glXQueryExtensionsString");
        const auto getProcAddress = Symbol<GLXGetProcAddress>(pGLXLibrary, "glXGetProcAddressARB");
        // GLX may be loaded while SDL's context comes from EGL. Only when GLX reports this very
        // context as current do its display and drawable belong to the window.
        if (!getContext || !getDisplay || !getDrawable || !queryExtensions || !getProcAddress ||
            getContext() == nullptr || getContext() != context)
            return;
        void* pCurrentDisplay = getDisplay();
        const unsigned long uCurrentDrawable = getDrawable();
        if (pCurrentDisplay == nullptr || uCurrentDrawable == 0 ||
            !NamesExtension(queryExtensions(pCurrentDisplay, 0), "GLX_MESA_copy_sub_buffer"))
            return;
        // The extension was checked first because glXGetProcAddressARB may return a non-null
        // pointer even for a function that is not supported.
        copySubBuffer = reinterpret_cast<GLXCopySubBuffer>(
            getProcAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        pDisplay = pCurrentDisplay;
        uDrawable = uCurrentDrawable;
    }

    // Releases in reverse of create(): message boxes go back to the previous presenter first, the
    // context goes before the window it was made for, and SDL's video stops last because the
    // others depend on it.
    ~Impl()
    {
        if (pPreviousPresenter)
            SGSetMessageBoxPresenter(pPreviousPresenter);
        if (pGLXLibrary)
            dlclose(pGLXLibrary);
        if (context)
            SDL_GL_DeleteContext(context);
        if (pWindow)
            SDL_DestroyWindow(pWindow);
        if (bVideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SGWindowGLSurface::SGWindowGLSurface(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl))
{
}

SGWindowGLSurface::~SGWindowGLSurface() = default;

std::unique_ptr<SGWindowGLSurface> SGWindowGLSurface::create(const char* szTitle, int nWidth, int nHeight)
{
    auto pImpl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        SGLog("SGWindowGLSurface::create(): cannot start SDL's video: %s", SDL_GetError());
        return nullptr;
    }
    // Set only after the start succeeded, so that the destructor's SDL_QuitSubSystem() matches
    // exactly one SDL_InitSubSystem().
    pImpl->bVideoStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. The colour and depth sizes are minimums: the driver may give more bits.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    pImpl->pWindow = SDL_CreateWindow(szTitle ? szTitle : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, nWidth,
                                      nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (pImpl->pWindow == nullptr)
    {
        SGLog("SGWindowGLSurface::create(): cannot open a %d x %d window: %s", nWidth, nHeight, SDL_GetError());
        return nullptr;
    }
    pImpl->context = SDL_GL_CreateContext(pImpl->pWindow);
    if (pImpl->context == nullptr)
    {
        SGLog("SGWindowGLSurface::create(): no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    // Relies on SDL_GL_CreateContext() having left the new context current.
    pImpl->findPartCopy();
    // Installed last, so every failure above returns with the engine's presenter untouched.
    pImpl->pPreviousPresenter = SGSetMessageBoxPresenter(ShowWindowMessageBox);
    return std::unique_ptr<SGWindowGLSurface>(new SGWindowGLSurface(std::move(pImpl)));
}

bool SGWindowGLSurface::makeCurrent()
{
    return SDL_GL_MakeCurrent(m_pImpl->pWindow, m_pImpl->context) == 0;
}

void SGWindowGLSurface::swapBuffers()
{
    // With the part copy in use, a whole frame is a copy of the full drawable. Swapping here would
    // leave the back buffer undefined and break what keepsPixels() promises.
    if (m_pImpl->copySubBuffer != nullptr)
    {
        presentPart(0, 0, getPixelWidth(), getPixelHeight());
        return;
    }
    SDL_GL_SwapWindow(m_pImpl->pWindow);
    SGDriverCodePages::releaseAfterGrowth();
}

bool SGWindowGLSurface::keepsPixels() const
{
    // Never swapped, the back buffer holds the last frame.
    return m_pImpl->copySubBuffer != nullptr;
}

void SGWindowGLSurface::presentPart(int x, int y, int nWidth, int nHeight)
{
    // swapBuffers() calls back into this method only when copySubBuffer is set, so the two cannot
    // recurse endlessly.
    if (m_pImpl->copySubBuffer == nullptr)
    {
        swapBuffers();
        return;
    }
    // Clips the rectangle to the drawable, with y counted from the bottom as GL does. For x = -10
    // and nWidth = 50 in a drawable 200 wide, nLeft is 0 and nRight is 40, so 40 columns are
    // copied. A rectangle wholly outside or empty copies nothing.
    const int nLeft = std::max(x, 0);
    const int nBottom = std::max(y, 0);
    const int nRight = std::min(x + nWidth, getPixelWidth());
    const int nTop = std::min(y + nHeight, getPixelHeight());
    if (nRight > nLeft && nTop > nBottom)
        m_pImpl->copySubBuffer(m_pImpl->pDisplay, m_pImpl->uDrawable, nLeft, nBottom, nRight - nLeft, nTop - nBottom);
    SGDriverCodePages::releaseAfterGrowth();
}

int SGWindowGLSurface::getPixelWidth() const
{
    // Asked of SDL on each call and measured in pixels, which on a high-density display can differ
    // from the window size given to create().
    int nWidth = 0;
    SDL_GL_GetDrawableSize(m_pImpl->pWindow, &nWidth, nullptr);
    return nWidth;
}

int SGWindowGLSurface::getPixelHeight() const
{
    int nHeight = 0;
    SDL_GL_GetDrawableSize(m_pImpl->pWindow, nullptr, &nHeight);
    return nHeight;
}

void SGWindowGLSurface::setKeyboardFocus(bool bFocus)
{
    // SDL delivers typed text as events only between these two calls.
    if (bFocus)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::unique_ptr<SGGLSurface> SGGLSurface::createWindow(const char* szTitle, int nWidth, int nHeight)
{
    // Runs before create(), so it is already in effect for the memory that opening the window
    // uses. A null from create() is passed on to the caller.
    SGHeapRetention::keepFreedMemory();
    return SGWindowGLSurface::create(szTitle, nWidth, nHeight);
}
} // namespace sg2d
