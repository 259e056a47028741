#include "LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

const QString kId = QStringLiteral("com.volix.mac.HarborlineVPNLauncher");
const QByteArray kEntry = "[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=HarborlineVPN\n"
                          "Exec=\"/usr/libexec/harborlinevpn/HarborlineVPNLauncher\"\n"
                          "X-GNOME-Autostart-enabled=true\n";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A login-items folder and a home's config folder of their own.
class LoginItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_.isValid() && config_.isValid());
        autostart_ = config_.filePath(QStringLiteral("autostart"));
    }

    LoginItem item() const { return LoginItem(shipped_.path(), autostart_); }
    QString enabledPath(const QString& id = kId) const { return item().autostartEntryPath(id); }

    QTemporaryDir shipped_;
    QTemporaryDir config_;
    QString autostart_;
};

TEST_F(LoginItemTest, EnablingCopiesTheShippedEntryAndDisablingRemovesIt) {
    ASSERT_TRUE(writeFile(item().shippedEntryPath(kId), kEntry));
    EXPECT_EQ(enabledPath(), autostart_ + QStringLiteral("/com.volix.mac.HarborlineVPNLauncher.desktop"));

    ASSERT_TRUE(item().setEnabled(kId, true)) << "the autostart folder is made when missing";
    EXPECT_EQ(readFile(enabledPath()), kEntry);
    ASSERT_TRUE(item().setEnabled(kId, true)) << "enabling twice is no failure";
    EXPECT_EQ(readFile(enabledPath()), kEntry);

    ASSERT_TRUE(item().setEnabled(kId, false));
    EXPECT_FALSE(QFileInfo::exists(enabledPath()));
    EXPECT_TRUE(item().setEnabled(kId, false)) << "disabling a disabled item is no failure";
    EXPECT_TRUE(QFileInfo::exists(item().shippedEntryPath(kId))) << "the shipped entry stays";
}

TEST_F(LoginItemTest, ALinkInTheEntrysPlaceIsReplacedNotFollowed) {
    ASSERT_TRUE(writeFile(item().shippedEntryPath(kId), kEntry));
    ASSERT_TRUE(QDir().mkpath(autostart_));
    const QString elsewhere = config_.filePath(QStringLiteral("someone-elses-file"));
    ASSERT_TRUE(writeFile(elsewhere, "keep me"));
    ASSERT_TRUE(QFile::link(elsewhere, enabledPath()));

    ASSERT_TRUE(item().setEnabled(kId, true));
    EXPECT_FALSE(QFileInfo(enabledPath()).isSymLink());
    EXPECT_EQ(readFile(enabledPath()), kEntry);
    EXPECT_EQ(readFile(elsewhere), QByteArray("keep me"));

    ASSERT_TRUE(QFile::remove(enabledPath()));
    ASSERT_TRUE(QFile::link(config_.filePath(QStringLiteral("gone")), enabledPath()));
    EXPECT_TRUE(item().setEnabled(kId, false));
    EXPECT_FALSE(QFileInfo(enabledPath()).isSymLink()) << "a dangling link is removed too";
}

// The messages logged while it lives.
class LoggedMessages {
public:
    LoggedMessages() { m_previous = qInstallMessageHandler(&LoggedMessages::record); }
    ~LoggedMessages() {
        qInstallMessageHandler(m_previous);
        lines().clear();
    }
    static QStringList& lines() {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler m_previous = nullptr;
};

ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The settings are applied at launch, at sign-in and after a reset: the log
// said "Enabled login item" two or three times per sign-in.
TEST_F(LoginItemTest, EnablingAnEnabledItemWritesAndLogsNothing) {
    ASSERT_TRUE(writeFile(item().shippedEntryPath(kId), kEntry));
    ASSERT_TRUE(item().setEnabled(kId, true));
    const ino_t written = inodeOf(enabledPath());
    ASSERT_NE(written, 0u);
    {
        LoggedMessages log;
        ASSERT_TRUE(item().setEnabled(kId, true));
        ASSERT_TRUE(item().setEnabled(kId, true));
        EXPECT_TRUE(LoggedMessages::lines().isEmpty()) << LoggedMessages::lines().join(u'\n').toStdString();
        EXPECT_EQ(inodeOf(enabledPath()), written) << "the entry was written again";
    }

    // An entry that differs from the shipped one is put back, once.
    ASSERT_TRUE(writeFile(enabledPath(), "[Desktop Entry]\nType=Application\nExec=/tmp/other\n"));
    LoggedMessages log;
    ASSERT_TRUE(item().setEnabled(kId, true));
    ASSERT_TRUE(item().setEnabled(kId, true));
    EXPECT_EQ(readFile(enabledPath()), kEntry);
    EXPECT_EQ(LoggedMessages::lines().filter(QStringLiteral("Enabled login item")).size(), 1);
}

struct BadIdentifier {
    const char* label;
    const char* identifier;
};

void PrintTo(const BadIdentifier& c, std::ostream* out) {
    *out << c.label;
}

const BadIdentifier kBadIdentifiers[] = {
    {"Empty", ""},
    {"ParentFolder", "../com.volix.mac.HarborlineVPNLauncher"},
    {"Subfolder", "com.volix/mac"},
    {"Hidden", ".com.volix.mac"},
    {"DoubleDot", "com..volix"},
    {"LeadingDash", "-com.volix"},
    {"Space", "com.volix mac"},
    {"TooLong",
     "com.volix.mac."
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
};

class LoginItemBadIdentifierTest : public LoginItemTest,
                                   public ::testing::WithParamInterface<BadIdentifier> {};

INSTANTIATE_TEST_SUITE_P(LoginItem, LoginItemBadIdentifierTest, ::testing::ValuesIn(kBadIdentifiers),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(LoginItemBadIdentifierTest, IsRefusedWithoutTouchingAnyFile) {
    const QString id = QString::fromLatin1(GetParam().identifier);
    EXPECT_FALSE(LoginItem::isValidIdentifier(id));
    EXPECT_FALSE(item().setEnabled(id, true));
    EXPECT_FALSE(item().setEnabled(id, false));
    EXPECT_FALSE(QFileInfo::exists(autostart_));
}

struct BadEntry {
    const char* label;
    QByteArray bytes; // empty: no shipped entry at all
};

void PrintTo(const BadEntry& c, std::ostream* out) {
    *out << c.label;
}

const BadEntry kBadEntries[] = {
    {"Missing", QByteArray()},
    {"NotADesktopEntry", "#!/bin/sh\nrm -rf ~\n"},
    {"OtherFirstGroup", "[Desktop Action x]\nExec=x\n[Desktop Entry]\nType=Application\nExec=x\n"},
    {"NoExec", "[Desktop Entry]\nType=Application\nName=x\n"},
    {"EmptyExec", "[Desktop Entry]\nType=Application\nExec=\n"},
    {"NotAnApplication", "[Desktop Entry]\nType=Link\nURL=https://example.com\nExec=x\n"},
    {"ExecOnlyInAnotherGroup", "[Desktop Entry]\nType=Application\n[Desktop Action x]\nExec=x\n"},
    {"NotUtf8", QByteArray("[Desktop Entry]\nType=Application\nExec=\xff\xfe\n")},
    {"Oversized", QByteArray("[Desktop Entry]\nType=Application\nExec=x\n") + QByteArray(70 * 1024, '#')},
};

class LoginItemBadEntryTest : public LoginItemTest, public ::testing::WithParamInterface<BadEntry> {};

INSTANTIATE_TEST_SUITE_P(LoginItem, LoginItemBadEntryTest, ::testing::ValuesIn(kBadEntries),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(LoginItemBadEntryTest, IsNotEnabled) {
    if (!GetParam().bytes.isEmpty()) {
        ASSERT_TRUE(writeFile(item().shippedEntryPath(kId), GetParam().bytes));
    }
    EXPECT_FALSE(item().setEnabled(kId, true));
    EXPECT_FALSE(QFileInfo::exists(enabledPath()));
}

TEST(LoginItemDefault, UsesTheXdgConfigFolderWhenAbsolute) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");

    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(LoginItem::makeDefault().autostartEntryPath(kId),
              QStringLiteral("/somewhere/config/autostart/") + kId + QStringLiteral(".desktop"));
    for (const char* ignored : {"", "relative/config"}) {
        qputenv("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(LoginItem::makeDefault().autostartEntryPath(kId),
                  QDir::homePath() + QStringLiteral("/.config/autostart/") + kId + QStringLiteral(".desktop"))
            << ignored;
    }

    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", saved);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace
