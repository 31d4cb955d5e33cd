/*
 * Checks the console writer on POSIX: how UTF-16 text becomes bytes of a named charset, which
 * descriptors get each line at once, and when buffered bytes and errors come out. Conversion and
 * descriptor kinds are checked without the fixture. The fixture supplies a pipe: the console
 * writes to one end, and reading the other shows just what has left the console's own buffer so
 * far.
 */
#include "bench/console_posix.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "bench/run_error.h"

namespace {

using namespace std::string_literals;

// Literals are split after a hex escape because it takes every hex digit that follows: "\xA0234"
// would be one escape. The s suffix keeps the bytes after an embedded NUL.
TEST(EncodeTextTest, ConvertsToTheOutputCharset) {
  const struct {
    std::u16string text;
    const char* charset;
    std::string bytes;
  } cases[] = {
      {u"-1\u00A0234", "UTF-8",
       "-1\xC2\xA0"
       "234"},
      {u"-1\u00A0234", "ISO-8859-1",
       "-1\xA0"
       "234"},
      {u"-1\u00A0234", "ANSI_X3.4-1968", "-1?234"},
      {u"1\u202F000", "ISO-8859-1", "1?000"},
      {u"a\U0001F600b", "UTF-8",
       "a\xF0\x9F\x98\x80"
       "b"},
      {u"a\U0001F600b", "ISO-8859-1", "a?b"},  // a pair is one character
      {std::u16string{u'a', 0xD800, u'b'}, "UTF-8", "a?b"},
      {std::u16string{u'1', 0, u'2'}, "UTF-8",
       "1\0"
       "2"s},
      {std::u16string{u'1', 0, u'2'}, "ANSI_X3.4-1968",
       "1\0"
       "2"s},
      {u"", "UTF-8", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeText(c.text, c.charset), c.bytes) << c.charset;
  }
}

TEST(OpenConsoleTest, CharacterDevicesGetEachLineAtOnce) {
  int sockets[2] = {-1, -1};
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  const std::string file = ::testing::TempDir() + "console_kind.txt";
  const struct {
    const char* what;
    int fd;
    bool line_at_once;
  } cases[] = {
      {"/dev/null", open("/dev/null", O_WRONLY), true},
      {"/dev/full", open("/dev/full", O_WRONLY), true},
      {"file", open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), false},
      {"socket", sockets[1], false},
  };
  for (const auto& c : cases) {
    const Console console = OpenConsole(c.fd, "UTF-8");
    EXPECT_EQ(console.open_error, 0) << c.what;
    EXPECT_EQ(console.line_at_once, c.line_at_once) << c.what;
    close(c.fd);
  }
  // The loop has already closed sockets[1] as a case's descriptor.
  close(sockets[0]);
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }

  std::string Available() {
    // The write end is still open, so reading an empty pipe would block; now it returns -1 and
    // ends the loop.
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    std::string bytes;
    char chunk[512];
    for (ssize_t n; (n = read(fds_[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    return bytes;
  }

  int fds_[2] = {-1, -1};
};

TEST_F(ConsoleTest, PipeOutputGoesOutInFullBuffers) {
  Console console = OpenConsole(fds_[1], "UTF-8");
  EXPECT_FALSE(console.line_at_once);
  const std::u16string line(99, u'x');  // 100 bytes with the LF
  WriteLine(console, line);
  EXPECT_EQ(Available(), "");
  WriteLine(console, line);
  // The buffer holds 128 bytes: 100 from the first line and 28 from the second. The other 72, 71
  // and the LF, wait for the flush.
  EXPECT_EQ(Available(), std::string(99, 'x') + "\n" + std::string(28, 'x'));
  FlushConsole(console);
  EXPECT_EQ(Available(), std::string(71, 'x') + "\n");
}

TEST_F(ConsoleTest, FailedWriteThrows) {
  close(fds_[0]);
  // Gives TearDown an open descriptor to close.
  fds_[0] = open("/dev/null", O_RDONLY);
  // By default, SIGPIPE would end the test process before write could report the error.
  signal(SIGPIPE, SIG_IGN);
  Console console = OpenConsole(fds_[1], "UTF-8");
  WriteLine(console, u"short");
  EXPECT_THROW(FlushConsole(console), RunError);
}

TEST_F(ConsoleTest, DescriptorNotOpenForWritingFailsAtFirstLine) {
  Console closed = OpenConsole(fds_[1] + 100, "UTF-8");  // not an open descriptor
  EXPECT_THROW(WriteLine(closed, u"x"), RunError);
  Console read_only = OpenConsole(fds_[0], "UTF-8");
  EXPECT_THROW(WriteLine(read_only, u"x"), RunError);
}

}  // namespace
