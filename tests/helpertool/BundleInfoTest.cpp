#include "BundleInfo.h"

#include <gtest/gtest.h>

using namespace hv::helper;

TEST(BundleInfo, EmbeddedListNamesTheHelper) {
    const BundleInfo& info = BundleInfo::embedded();
    EXPECT_EQ(info.shortVersion(), "1.0.0");
    EXPECT_EQ(info.bundleIdentifier(), "com.volix.mac.helpertool");
    EXPECT_EQ(info.text("CFBundleInfoDictionaryVersion"), "6.0");
    EXPECT_EQ(info.text("CFBundleVersion"), "1");
    EXPECT_FALSE(info.text("SMAuthorizedClients").has_value()) << "arrays are not texts";
}

TEST(BundleInfo, MissingOrUnreadableValuesFallBackToZero) {
    struct Case {
        const char* name;
        const char* xml;
    };
    const Case cases[] = {
        {"keys absent", "<plist><dict><key>CFBundleName</key><string>x</string></dict></plist>"},
        {"values not texts", "<plist><dict><key>CFBundleShortVersionString</key><integer>1</integer>"
                             "<key>CFBundleIdentifier</key><true/></dict></plist>"},
        {"not a property list", "CFBundleShortVersionString=1.0.0"},
        {"cut short", "<plist><dict><key>CFBundleShortVersionString</key><string>1.0"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BundleInfo info = BundleInfo::fromPlist(c.xml);
        EXPECT_EQ(info.shortVersion(), "0");
        EXPECT_EQ(info.bundleIdentifier(), "0");
    }
}

TEST(BundleInfo, DecodesEntitiesAndSkipsNestedValues) {
    const BundleInfo info = BundleInfo::fromPlist(
        "<?xml version=\"1.0\"?><!-- c --><plist version=\"1.0\"><dict>"
        "<key>A</key><array><string>x</string><dict><key>B</key><string>y</string></dict></array>"
        "<key>CFBundleShortVersionString</key><string>2.0 &amp; &lt;b&gt;</string></dict></plist>");
    EXPECT_EQ(info.shortVersion(), "2.0 & <b>");
    EXPECT_FALSE(info.text("B").has_value());
}
