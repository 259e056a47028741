#include "ApplicationLocator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LocateCase {
    const char* label;
    const char* launcher;
    const char* layout;
    const char* expected; // nullptr: no path
};

void PrintTo(const LocateCase& c, std::ostream* out) {
    *out << c.label;
}

const LocateCase kCases[] = {
    {"InstalledLayout", "/usr/libexec/harborlinevpn/HarborlineVPNLauncher", "../../bin",
     "/usr/bin/HarborlineVPN"},
    {"ExactlyThreeComponents", "/libexec/harborlinevpn/HarborlineVPNLauncher", "../../bin",
     "/bin/HarborlineVPN"},
    {"DeeperLibexec", "/usr/lib/x86_64-linux-gnu/harborlinevpn/HarborlineVPNLauncher", "../../../bin",
     "/usr/bin/HarborlineVPN"},
    {"UncleanLauncherPath", "/usr//libexec/./harborlinevpn/HarborlineVPNLauncher", "../../bin",
     "/usr/bin/HarborlineVPN"},
    {"BesideTheLauncher", "/opt/harborlinevpn/HarborlineVPNLauncher", "", "/opt/harborlinevpn/HarborlineVPN"},
    // Not nested as installed: whatever the arithmetic yields.
    {"NotNested", "/home/user/HarborlineVPNLauncher", "../../bin", "/bin/HarborlineVPN"},
    {"TooFewComponents", "/harborlinevpn/HarborlineVPNLauncher", "../../bin", nullptr},
    {"RootLauncher", "/HarborlineVPNLauncher", "../../bin", nullptr},
    {"RelativeLauncher", "libexec/harborlinevpn/HarborlineVPNLauncher", "../../bin", nullptr},
    {"EmptyLauncher", "", "../../bin", nullptr},
    {"AbsoluteLayout", "/usr/libexec/harborlinevpn/HarborlineVPNLauncher", "/usr/bin", nullptr},
    {"LayoutClimbsLater", "/usr/libexec/harborlinevpn/HarborlineVPNLauncher", "../bin/../x", nullptr},
};

class ApplicationLocatorTest : public ::testing::TestWithParam<LocateCase> {};

INSTANTIATE_TEST_SUITE_P(ApplicationLocator, ApplicationLocatorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(ApplicationLocatorTest, FindsTheApplicationFromTheLaunchersPath) {
    QString error;
    const std::optional<QString> path = ApplicationLocator::locate(QString::fromLatin1(GetParam().launcher),
                                                                   QString::fromLatin1(GetParam().layout),
                                                                   QStringLiteral("HarborlineVPN"), &error);
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(path.has_value()) << path.value_or(QString()).toStdString();
        EXPECT_FALSE(error.isEmpty());
    } else {
        ASSERT_TRUE(path.has_value()) << error.toStdString();
        EXPECT_EQ(path->toStdString(), GetParam().expected);
    }
}

} // namespace
