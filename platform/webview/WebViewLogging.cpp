#include "WebViewLogging.h"

Q_LOGGING_CATEGORY(lcWebView, "harborline.webview")
