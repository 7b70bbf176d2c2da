#include "cli/TerminalHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace lumo {
namespace {

// A pseudo-terminal: the host reads from its terminal side what the test types on the other.
class PseudoTerminal {
public:
    PseudoTerminal() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            const int slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
            if (slave >= 0) {
                m_terminal = ::fdopen(slave, "r");
            }
        }
    }
    ~PseudoTerminal() {
        if (m_terminal != nullptr) {
            std::fclose(m_terminal);
        }
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    std::FILE* Terminal() const { return m_terminal; }
    void Type(const std::string& keys) const {
        ASSERT_EQ(::write(m_master, keys.data(), keys.size()), ssize_t(keys.size()));
    }

private:
    int m_master = -1;
    std::FILE* m_terminal = nullptr;
};

// Collects what the host writes.
class Capture {
public:
    Capture() : m_file(std::tmpfile()) {}
    ~Capture() { std::fclose(m_file); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::FILE* File() const { return m_file; }
    std::string Text() const {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        for (int c; (c = std::fgetc(m_file)) != EOF;) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    std::FILE* m_file;
};

DialogResult AskConfirmation(TerminalHost& host) {
    return host.ShowMessageBox("备份！", "确定要进行编码转换吗？", MessageButtons::OkCancel, MessageIcon::Information,
                               2);
}

struct AnswerCase {
    const char* name;
    std::string typed;
    DialogResult expected;
    friend void PrintTo(const AnswerCase& row, std::ostream* os) { *os << row.name; }
};

class TerminalAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TerminalAnswerTest, AsksOnTheTerminalAndDefaultsToNo) {
    PseudoTerminal pty;
    if (pty.Terminal() == nullptr) {
        GTEST_SKIP() << "no pseudo-terminal available";
    }
    Capture out;
    Capture err;
    TerminalHost host(false, pty.Terminal(), out.File(), err.File());
    pty.Type(GetParam().typed);

    EXPECT_EQ(AskConfirmation(host), GetParam().expected);
    EXPECT_EQ(host.Declined(), GetParam().expected == DialogResult::Cancel);
    EXPECT_FALSE(host.CouldNotAsk());
    EXPECT_NE(err.Text().find("确定要进行编码转换吗？\n\n备份！\n"), std::string::npos) << err.Text();
    EXPECT_EQ(out.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, TerminalAnswerTest,
                         ::testing::Values(AnswerCase{"Y", "y\n", DialogResult::Ok},
                                           AnswerCase{"YesWithSpaces", " YES \n", DialogResult::Ok},
                                           AnswerCase{"Shi", "是\n", DialogResult::Ok},
                                           AnswerCase{"No", "n\n", DialogResult::Cancel},
                                           AnswerCase{"EnterAlone", "\n", DialogResult::Cancel},
                                           AnswerCase{"SomethingElse", "yy\n", DialogResult::Cancel},
                                           AnswerCase{"EndOfInput", "\x04", DialogResult::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalHostTest, WithoutTerminalRefusesToAsk) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "y\n", 2), 2);
    ::close(fds[1]);
    std::FILE* in = ::fdopen(fds[0], "r");
    Capture out;
    Capture err;
    TerminalHost host(false, in, out.File(), err.File());

    EXPECT_EQ(AskConfirmation(host), DialogResult::Cancel) << "a \"y\" from a pipe is no confirmation";
    EXPECT_TRUE(host.CouldNotAsk());
    EXPECT_NE(err.Text().find("-y"), std::string::npos);
    std::fclose(in);
}

TEST(TerminalHostTest, AssumeYesAsksNothing) {
    Capture out;
    Capture err;
    TerminalHost host(true, stdin, out.File(), err.File());
    EXPECT_EQ(AskConfirmation(host), DialogResult::Ok);
    EXPECT_EQ(err.Text(), "");
}

TEST(TerminalHostTest, MessagesWithOkGoToStandardOutput) {
    Capture out;
    Capture err;
    TerminalHost host(false, stdin, out.File(), err.File());
    EXPECT_EQ(
        host.ShowMessageBox("编码转换完成！共转换1个文件。", "Lumo", MessageButtons::Ok, MessageIcon::Information, 1),
        DialogResult::Ok);
    EXPECT_EQ(out.Text(), "编码转换完成！共转换1个文件。\n");
    EXPECT_EQ(err.Text(), "");
}

} // namespace
} // namespace lumo
