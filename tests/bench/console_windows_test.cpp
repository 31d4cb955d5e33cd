/*
 * Checks the console writer on Windows: conversion of UTF-16 text to a code page, buffering into a
 * pipe, and what happens with handles that are no console. The fixture owns both pipe handles, and
 * the tests look at the read end between writes to see what has left the console's buffer. Errors
 * are expected at different calls: a missing handle fails at the first line, a lost reader only at
 * the flush.
 */
#include "bench/console_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "bench/run_error.h"

namespace {

using namespace std::string_literals;

TEST(EncodeTextTest, ConvertsToTheCodePage) {
  const struct {
    std::u16string text;
    unsigned code_page;
    std::string bytes;
  } cases[] = {
      {u"-1\u00A0234", 1252,
       "-1\xA0"
       "234"},
      {u"-1\u00A0234", 850,
       "-1\xFF"
       "234"},
      {u"-1\u00A0234", CP_UTF8,
       "-1\xC2\xA0"
       "234"},
      {u"1\u4E00"
       u"000",
       1252, "1?000"},  // not in the code page: the default character
      {std::u16string{u'1', 0, u'2'}, 1252,
       "1\0"
       "2"s},
      {u"", 1252, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeText(c.text, c.code_page), c.bytes) << c.code_page;
  }
}

// A pipe whose write end the console writes to.
class ConsoleTest : public ::testing::Test {
 protected:
  // One thread writes and then reads, so the pipe must have room for what a test writes before it
  // reads.
  void SetUp() override { ASSERT_TRUE(CreatePipe(&read_, &write_, nullptr, 4096)); }
  void TearDown() override {
    // ReaderGoneFailsTheWrite closes this end itself and sets it to null, so that it is not closed
    // twice.
    if (read_ != nullptr) CloseHandle(read_);
    CloseHandle(write_);
  }

  std::string Available() {
    std::string bytes;
    DWORD available = 0;
    // Peeking first matters: ReadFile on an empty pipe would wait for as long as the write end is
    // open.
    while (PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      if (!ReadFile(read_, chunk.data(), available, &got, nullptr)) break;
      bytes.append(chunk, 0, got);
    }
    return bytes;
  }

  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

TEST_F(ConsoleTest, PipeGetsAnsiCodePageAndCrLfInFullBuffers) {
  Console console = OpenConsole(write_);
  EXPECT_FALSE(console.line_at_once);
  EXPECT_EQ(console.encoding, std::to_string(GetACP()));
  const std::u16string line(98, u'x');  // 100 bytes with the CR LF
  WriteLine(console, line);
  EXPECT_EQ(Available(), "");
  WriteLine(console, line);
  // The first 128 bytes go out, 100 + 28; the remaining 72 are 70 characters and the CR LF.
  EXPECT_EQ(Available(), std::string(98, 'x') + "\r\n" + std::string(28, 'x'));
  FlushConsole(console);
  EXPECT_EQ(Available(), std::string(70, 'x') + "\r\n");
}

TEST_F(ConsoleTest, ReaderGoneFailsTheWrite) {
  CloseHandle(read_);
  read_ = nullptr;
  Console console = OpenConsole(write_);
  WriteLine(console, u"short");
  EXPECT_THROW(FlushConsole(console), RunError);
}

TEST(ConsoleOpenTest, DeviceThatIsNoConsoleIsWrittenLikeAFile) {
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  Console console = OpenConsole(nul);
  EXPECT_EQ(console.open_error, 0);
  EXPECT_FALSE(console.line_at_once);
  // 302 bytes with the CR LF, more than two full buffers of 128, so WriteLine has to write to the
  // device before the flush does.
  WriteLine(console, std::u16string(300, u'x'));
  EXPECT_NO_THROW(FlushConsole(console));
  CloseHandle(nul);
}

TEST(ConsoleOpenTest, MissingHandleFailsAtTheFirstLine) {
  for (HANDLE handle : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
    Console console = OpenConsole(handle);
    EXPECT_THROW(WriteLine(console, u"x"), RunError);
  }
}

}  // namespace
