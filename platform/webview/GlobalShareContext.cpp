#include "GlobalShareContext.h"

#include "WebViewLogging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// QtGui exports these (declared in its private qopenglcontext_p.h, which
// this system's Qt packages do not install).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

// The context handed to Qt here, and whether its creation was tried.
QOpenGLContext* g_sharedContext = nullptr;
bool g_creationTried = false;

// Registered before the engine's own clean-up, so it runs after it, while
// the platform is still there.
void releaseSharedContext() {
    if (qt_gl_global_share_context() == g_sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_sharedContext;
    g_sharedContext = nullptr;
    g_creationTried = false;
}

void handOver() {
    g_sharedContext = new QOpenGLContext;
    qt_gl_set_global_share_context(g_sharedContext);
    qAddPostRoutine(releaseSharedContext);
}

} // namespace

void GlobalShareContext::reserve() {
    if (qt_gl_global_share_context())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    handOver();
}

bool GlobalShareContext::ensure() {
    QOpenGLContext* context = qt_gl_global_share_context();
    if (context && context != g_sharedContext) // Qt's own, made at start
        return context->isValid();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCWarning(lcWebView) << "no GUI application to create the shared GL context in";
        return false;
    }
    if (!context) {
        handOver();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        context = g_sharedContext;
    }
    if (g_creationTried)
        return context->isValid();
    g_creationTried = true;
    context->setScreen(QGuiApplication::primaryScreen());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        qCWarning(lcWebView) << "the shared GL context could not be created; web pages draw without GL";
        return false;
    }
    return true;
}

bool GlobalShareContext::isCreated() {
    const QOpenGLContext* context = qt_gl_global_share_context();
    return context && context->isValid();
}
