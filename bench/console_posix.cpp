// POSIX: standard output in the charset of the LC_CTYPE locale, LF line ends.
#include "bench/console_posix.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "bench/run_error.h"
#include "platform/locale_charset_posix.h"

namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

int Descriptor(const Console& console) {
  return static_cast<int>(console.handle);
}

// A terminal, /dev/null or /dev/full: a device that takes each line as it comes.
// Files, pipes and sockets are buffered.
bool IsCharacterDevice(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode);
}

// Waits until a non-blocking output that is full for now can take bytes again,
// as a blocking write would.
void WaitUntilWritable(int fd) {
  pollfd output{fd, POLLOUT, 0};
  while (poll(&output, 1, -1) < 0) {
    if (errno != EINTR) ThrowWriteError(errno);
  }
}

}  // namespace

std::string EnvironmentCharset() {
  std::string charset = platform::LocaleCharset("");
  return charset.empty() ? "ANSI_X3.4-1968" : charset;
}

std::string EncodeText(std::u16string_view text, const char* charset) {
  iconv_t encoder = iconv_open(charset, "UTF-16LE");
  if (encoder == reinterpret_cast<iconv_t>(-1)) encoder = iconv_open("ANSI_X3.4-1968", "UTF-16LE");

  std::string utf16;  // little-endian bytes of the text
  utf16.reserve(text.size() * 2);
  for (char16_t unit : text) {
    utf16.push_back(static_cast<char>(unit & 0xFF));
    utf16.push_back(static_cast<char>(unit >> 8));
  }

  std::string result;
  char* in = utf16.data();
  size_t in_left = utf16.size();
  char chunk[256];
  while (in_left > 0) {
    char* out = chunk;
    size_t out_left = sizeof chunk;
    const bool failed = iconv(encoder, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1);
    const int error = errno;
    result.append(chunk, static_cast<size_t>(out - chunk));
    if (!failed || error == E2BIG) continue;
    // Substitute the one character (a surrogate pair counts as one) that cannot be written.
    const size_t position = (utf16.size() - in_left) / 2;
    const bool pair = position + 1 < text.size() && IsHighSurrogate(text[position]) &&
                      IsLowSurrogate(text[position + 1]);
    const size_t skipped = pair ? 4 : 2;
    in += skipped;
    in_left -= skipped;
    result.push_back('?');
  }
  // Return a stateful charset to its initial shift state.
  char* out = chunk;
  size_t out_left = sizeof chunk;
  iconv(encoder, nullptr, nullptr, &out, &out_left);
  result.append(chunk, static_cast<size_t>(out - chunk));
  iconv_close(encoder);
  return result;
}

Console OpenConsole(int fd, const char* charset) {
  Console console;
  console.handle = fd;
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1) {
    console.open_error = errno;
  } else if ((flags & O_ACCMODE) == O_RDONLY) {
    console.open_error = EBADF;
  }
  console.line_at_once = IsCharacterDevice(fd);
  console.encoding = charset != nullptr ? charset : EnvironmentCharset();
  return console;
}

Console OpenStandardOutput() {
  // A reader that goes away (EPIPE) and a file at its size limit (EFBIG) must
  // show as failed writes, not as a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return OpenConsole(STDOUT_FILENO);
}

std::string EncodeLine(const Console& console, std::u16string_view line) {
  std::string bytes = EncodeText(line, console.encoding.c_str());
  bytes.push_back('\n');
  return bytes;
}

void WriteOut(Console& console, std::string& bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(Descriptor(console), bytes.data(), bytes.size());
    if (written > 0) {
      bytes.erase(0, static_cast<size_t>(written));
    } else if (written == 0) {
      ThrowWriteError(EIO);  // an output that takes nothing would be tried for ever
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitUntilWritable(Descriptor(console));
    } else if (errno != EINTR) {
      ThrowWriteError(errno);
    }
  }
}

void ThrowWriteError(int error) {
  throw RunError(std::string("cannot write to standard output: ") + std::strerror(error));
}

void WriteErrorLine(std::string_view message) {
  const std::string line = std::string(message) + "\n";
  [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}
