// The development socket: reachable by every local user, like the unit's.
#include "ListenSocket.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;

TEST(ListenSocket, TheSocketAtAPathIsOpenToEveryUserWhateverTheUmask) {
    TempDir dir;
    for (const mode_t umask : {mode_t{0022}, mode_t{0077}, mode_t{0007}, mode_t{0}}) {
        SCOPED_TRACE(umask);
        const mode_t previous = ::umask(umask);
        const std::string path = dir.file("helper.sock");
        std::string error;
        const int fd = ListenSocket::atPath(path, &error);
        ::umask(previous);
        ASSERT_GE(fd, 0) << error;
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0666u);
        EXPECT_EQ(::umask(previous), previous) << "the caller's umask is restored";
        ::close(fd);
    }
}

TEST(ListenSocket, APathHeldByAnotherKindOfFileIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.file("helper.sock");
    ASSERT_TRUE(writeFile(path, "not a socket"));
    std::string error;
    EXPECT_LT(ListenSocket::atPath(path, &error), 0);
    EXPECT_NE(error.find("is not a socket"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "not a socket");
}
