/*
 * Renders OpenGL ES 2.0 into an offscreen EGL pbuffer. createHeadless() first sets the heap
 * policy, then create() opens a display, picks a configuration, makes a context and a buffer and
 * binds them to the calling thread. The handles live in Impl, whose destructor undoes a creation
 * that stopped half way as well as a finished surface. Each frame ends in swapBuffers(), which
 * waits for the renderer before letting driver code pages go.
 */
#include "sg2d/platform/linux/SGHeadlessGLSurface.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/linux/SGDriverCodePages.h"
#include "sg2d/platform/linux/SGHeapRetention.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace sg2d
{
struct SGHeadlessGLSurface::Impl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~Impl()
    {
        // create() resets the display to EGL_NO_DISPLAY when initialising fails, so nothing is
        // called on a display that never started.
        if (display == EGL_NO_DISPLAY)
            return;
        // EGL puts off destroying a context that is still current, so it is unbound first. The
        // current context is per thread: this covers the thread running the destructor.
        if (eglGetCurrentContext() == context)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        // The display stays initialised: other surfaces of the process share it.
    }
};

namespace
{
bool HasClientExtension(const char* szName)
{
    // Without a display this asks for the client extensions; an EGL that cannot answer returns
    // null, which counts as not supported.
    const char* szExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return szExtensions != nullptr && std::strstr(szExtensions, szName) != nullptr;
}

// Mesa's surfaceless platform needs no window system; without it, the default display.
EGLDisplay OpenDisplay()
{
    if (HasClientExtension("EGL_MESA_platform_surfaceless"))
    {
        auto pfnGetPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (pfnGetPlatformDisplay)
            return pfnGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}
} // namespace

SGHeadlessGLSurface::SGHeadlessGLSurface(std::unique_ptr<Impl> pImpl, int nWidth, int nHeight)
    : m_pImpl(std::move(pImpl)), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

// Defaulted here, where Impl is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
SGHeadlessGLSurface::~SGHeadlessGLSurface() = default;

std::unique_ptr<SGHeadlessGLSurface> SGHeadlessGLSurface::create(int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
    {
        SGLog("SGHeadlessGLSurface::create(): bad size: %d x %d", nWidth, nHeight);
        return nullptr;
    }
    auto pImpl = std::make_unique<Impl>();
    pImpl->display = OpenDisplay();
    EGLint nMajor = 0;
    EGLint nMinor = 0;
    if (pImpl->display == EGL_NO_DISPLAY || !eglInitialize(pImpl->display, &nMajor, &nMinor))
    {
        SGLog("SGHeadlessGLSurface::create(): no EGL display: error 0x%04X", eglGetError());
        pImpl->display = EGL_NO_DISPLAY;
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       16,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint nConfigs = 0;
    // The call can succeed with no match, hence the count. The colour and depth sizes are
    // minimums, so 16 also admits a 24-bit depth buffer.
    if (!eglChooseConfig(pImpl->display, configAttributes, &config, 1, &nConfigs) || nConfigs < 1)
    {
        SGLog("SGHeadlessGLSurface::create(): no RGBA8 pbuffer configuration for OpenGL ES 2.0");
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // Version 2 must be asked for: EGL's default is an OpenGL ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    pImpl->context = eglCreateContext(pImpl->display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, nWidth, EGL_HEIGHT, nHeight, EGL_NONE};
    pImpl->surface = eglCreatePbufferSurface(pImpl->display, config, surfaceAttributes);
    if (pImpl->context == EGL_NO_CONTEXT || pImpl->surface == EGL_NO_SURFACE)
    {
        SGLog("SGHeadlessGLSurface::create(): cannot make the context and its %d x %d buffer: error 0x%04X", nWidth,
              nHeight, eglGetError());
        return nullptr;
    }
    std::unique_ptr<SGHeadlessGLSurface> pSurface(new SGHeadlessGLSurface(std::move(pImpl), nWidth, nHeight));
    if (!pSurface->makeCurrent())
    {
        // The error is read before pSurface is destroyed, whose own EGL calls would replace it.
        SGLog("SGHeadlessGLSurface::create(): cannot make the context current: error 0x%04X", eglGetError());
        return nullptr;
    }
    return pSurface;
}

bool SGHeadlessGLSurface::makeCurrent()
{
    return eglMakeCurrent(m_pImpl->display, m_pImpl->surface, m_pImpl->surface, m_pImpl->context) == EGL_TRUE;
}

void SGHeadlessGLSurface::swapBuffers()
{
    // A pbuffer's swap does nothing, so the driver would queue every frame's draws behind the last one's.
    glFinish();
    // After glFinish() the frame's driver work is done; pages dropped earlier would be faulted in
    // again by work still running.
    SGDriverCodePages::releaseAfterGrowth();
}

std::unique_ptr<SGGLSurface> SGGLSurface::createHeadless(int nWidth, int nHeight)
{
    // Set before create(), so that the driver's allocations run under this policy from the first.
    SGHeapRetention::keepFreedMemory();
    return SGHeadlessGLSurface::create(nWidth, nHeight);
}
} // namespace sg2d
