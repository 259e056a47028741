#include "AnchorWriter.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;

namespace {

constexpr const char* kName = "com.iks.rules.com.volix.mac.helpertool";

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

TEST(AnchorWriter, ReplacesTheWholeFileAtomically) {
    TempDir dir;
    const AnchorWriter writer(dir.path(), kName, FileTrust(::geteuid()));
    EXPECT_EQ(writer.path(), dir.path() + "/" + kName);
    ASSERT_TRUE(writeFile(writer.path(), std::string(10000, 'o'), 0600));

    EXPECT_EQ(writer.write("block drop all\n"), "");
    EXPECT_EQ(readFile(writer.path()), "block drop all\n");
    struct stat info {};
    ASSERT_EQ(::stat(writer.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{kName}) << "no temporary file is left behind";

    EXPECT_EQ(writer.write(""), "");
    EXPECT_EQ(readFile(writer.path()), "");
}

TEST(AnchorWriter, RefusesFoldersThatAreNotSafe) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> makeFolder; // returns the folder to use
    };
    const std::vector<Case> cases = {
        {"world-writable (0777)",
         [](const TempDir& d) {
             ::mkdir(d.file("open").c_str(), 0777);
             ::chmod(d.file("open").c_str(), 0777);
             return d.file("open");
         }},
        {"sticky and world-writable (1777)",
         [](const TempDir& d) {
             ::mkdir(d.file("tmp").c_str(), 0777);
             ::chmod(d.file("tmp").c_str(), 01777);
             return d.file("tmp");
         }},
        {"group-writable",
         [](const TempDir& d) {
             ::mkdir(d.file("group").c_str(), 0775);
             ::chmod(d.file("group").c_str(), 0775);
             return d.file("group");
         }},
        {"a symbolic link to a good folder",
         [](const TempDir& d) {
             ::mkdir(d.file("real").c_str(), 0755);
             ::symlink(d.file("real").c_str(), d.file("link").c_str());
             return d.file("link");
         }},
        {"missing", [](const TempDir& d) { return d.file("absent"); }},
        {"a file",
         [](const TempDir& d) {
             writeFile(d.file("plain"), "x");
             return d.file("plain");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = c.makeFolder(dir);
        const AnchorWriter writer(folder, kName, FileTrust(::geteuid()));
        EXPECT_NE(writer.write("block drop all\n"), "");
        EXPECT_NE(readFile(folder + "/" + kName), "block drop all\n");
    }
}

TEST(AnchorWriter, RefusesAFolderOwnedBySomeoneElse) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("anchors").c_str(), 0755), 0);
    uid_t helperUser = ::geteuid() + 1; // a user that neither owns the folder nor is root
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.file("anchors").c_str(), 4242, 4242), 0);
        helperUser = 0;
    }
    const AnchorWriter writer(dir.file("anchors"), kName, FileTrust(helperUser));
    EXPECT_NE(writer.write("block drop all\n"), "");
}

TEST(AnchorWriter, ReplacesASymbolicLinkInsteadOfFollowingIt) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("elsewhere"), "precious\n"));
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file(kName).c_str()), 0);
    const AnchorWriter writer(dir.path(), kName, FileTrust(::geteuid()));
    EXPECT_EQ(writer.write("block drop all\n"), "");
    EXPECT_EQ(readFile(dir.file("elsewhere")), "precious\n");
    struct stat info {};
    ASSERT_EQ(::lstat(dir.file(kName).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(readFile(dir.file(kName)), "block drop all\n");
}

TEST(AnchorWriter, RefusesNamesThatLeaveTheFolder) {
    TempDir dir;
    for (const char* name : {"", ".", "..", "../escape", "a/b"}) {
        EXPECT_NE(AnchorWriter(dir.path(), name, FileTrust(::geteuid())).write("x"), "") << name;
    }
}
