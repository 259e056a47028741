#pragma once

// The GL context through which QtWebEngine hands its frames to the windows
// that show them (Qt's global share context).
//
// With Qt::AA_ShareOpenGLContexts set before the application is made, Qt
// creates that context while it builds the application, and so every run
// pays for a GL context (with software GL, tens of MiB and part of a second)
// although most runs show no web page. Here the program reserves the context
// before the application instead: Qt sees that one is there and makes none,
// and the context is created only when the engine is about to be loaded. The
// engine looks for it as its libraries are mapped and draws through it.
class GlobalShareContext {
public:
    // Before the application is made: sets Qt::AA_ShareOpenGLContexts (which
    // Qt's GL widgets read) and hands Qt a context that is not created yet.
    static void reserve();

    // Creates the reserved context with the default surface format, as Qt
    // creates its own, on the primary screen; once. Without a reservation it
    // makes and hands over a context now (Qt then warns that the attribute
    // came late). Main thread, with a QGuiApplication. False when the context
    // could not be created (the engine then draws without GL, as it does when
    // Qt's own context fails) or there is no GUI application.
    static bool ensure();

    // True once Qt's shared context is created (a GL context exists).
    static bool isCreated();
};
