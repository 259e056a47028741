#include "HelperConfig.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;

TEST(HelperConfig, ReadsEveryKey) {
    std::string error;
    const auto config = HelperConfig::parse("# comment\n"
                                            "allowed_client = /usr/bin/a\n"
                                            "allowed_client=/usr/bin/b   # trailing comment\n"
                                            "pfctl = /opt/pfctl\n"
                                            "grep = /opt/grep\n"
                                            "launchctl = /opt/launchctl\n"
                                            "anchor_folder = /opt/anchors\n"
                                            "launch_daemons_folder = /opt/daemons\n"
                                            "process_timeout_ms = 2500\n",
                                            &error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->allowedClients, (std::vector<std::string>{"/usr/bin/a", "/usr/bin/b"}));
    EXPECT_EQ(config->pfctlPath, "/opt/pfctl");
    EXPECT_EQ(config->grepPath, "/opt/grep");
    EXPECT_EQ(config->launchctlPath, "/opt/launchctl");
    EXPECT_EQ(config->anchorFolder, "/opt/anchors");
    EXPECT_EQ(config->launchDaemonsFolder, "/opt/daemons");
    EXPECT_EQ(config->processTimeout, std::chrono::milliseconds(2500));
}

TEST(HelperConfig, RefusesBadLines) {
    for (const char* text : {"pfctl = sbin/pfctl\n", "allowed_client = \n", "colour = blue\n", "just words\n",
                             "process_timeout_ms = 0\n", "process_timeout_ms = 10s\n"}) {
        std::string error;
        EXPECT_FALSE(HelperConfig::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(HelperConfig, MissingFileAllowsNoClient) {
    TempDir dir;
    std::string error;
    const auto config = HelperConfig::load(dir.file("absent.conf"), FileTrust(::geteuid()), &error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_TRUE(config->allowedClients.empty());
}

TEST(HelperConfig, RefusesAFileOthersCouldHaveChanged) {
    TempDir dir;
    const std::string text = "allowed_client = /usr/bin/a\n";
    struct Case {
        const char* name;
        unsigned mode;
    };
    for (const Case& c :
         {Case{"world-writable", 0666}, Case{"group-writable", 0620}, Case{"mode 0777", 0777}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(dir.file("helper.conf"), text, c.mode));
        std::string error;
        EXPECT_FALSE(HelperConfig::load(dir.file("helper.conf"), FileTrust(::geteuid()), &error).has_value());
        EXPECT_NE(error.find("writable"), std::string::npos) << error;
    }

    ASSERT_TRUE(writeFile(dir.file("real.conf"), text, 0644));
    ASSERT_EQ(::symlink(dir.file("real.conf").c_str(), dir.file("link.conf").c_str()), 0);
    std::string error;
    EXPECT_FALSE(HelperConfig::load(dir.file("link.conf"), FileTrust(::geteuid()), &error).has_value())
        << "a symbolic link is not followed";
    EXPECT_TRUE(HelperConfig::load(dir.file("real.conf"), FileTrust(::geteuid()), &error).has_value())
        << error;
}

TEST(HelperConfig, RefusesAFileOwnedBySomeoneElse) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("helper.conf"), "allowed_client = /usr/bin/a\n", 0644));
    // As root the file is root's: trusted. Pretend the helper runs as another
    // user and the owner is neither root nor that user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.file("helper.conf").c_str(), 4242, 4242), 0);
    }
    std::string error;
    EXPECT_FALSE(
        HelperConfig::load(dir.file("helper.conf"), FileTrust(::geteuid() == 0 ? 0 : ::geteuid() + 1), &error)
            .has_value());
}
