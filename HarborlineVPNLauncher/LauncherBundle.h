#pragma once

#include <BundleInfo.h>

// The launcher's own bundle information (Info.json beside the sources,
// compiled in): its bundle identifier and the application's bundle
// identifier and executable name.
class LauncherBundle {
public:
    // Read once; an unreadable dictionary is logged and reads as empty.
    static const BundleInfo& info();
};
