/*
 * Runs a child program to completion and collects its output and exit status. Both runners build
 * the argument and environment arrays before forking, then the child calls execve while the parent
 * reads until end of file and only then reaps the child. One runner uses separate pipes for stdout
 * and stderr, the other a single pseudo-terminal. Reading comes before waiting because a child
 * blocked on a full pipe would never exit.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

// The pointers borrow from `strings`, which must outlive the result and stay unmodified.
std::vector<char*> CStrings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers(strings.size() + 1, nullptr);  // ends in a null pointer
  std::transform(strings.begin(), strings.end(), pointers.begin(),
                 [](const std::string& s) { return const_cast<char*>(s.c_str()); });
  return pointers;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that calls exit(3) yields 3; one killed by a signal yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads both descriptors (either may be -1) until they reach end of file.
void Drain(int out_fd, std::string& out, int err_fd, std::string& err) {
  // poll skips negative descriptors and sets their revents to 0, so an absent or finished stream
  // needs no special case.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open_count = (out_fd >= 0) + (err_fd >= 0);
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, not just POLLIN, since a hang-up may arrive alone and read is
      // what reveals the end.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        sinks[i]->append(chunk, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {  // EOF, or EIO once a terminal's child has gone
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

std::vector<std::string> LocaleEnvironment(const std::string& locale_dir,
                                           const std::string& locale) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
  if (!locale_dir.empty()) env.push_back("LOCPATH=" + locale_dir);
  if (!locale.empty()) env.push_back("LC_ALL=" + locale);
  return env;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::function<void()>& setup_stdout) {
  // Stays at -1 when `setup_stdout` is given, which makes Drain ignore stdout.
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  if ((!setup_stdout && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<char*> child_argv = CStrings(argv);
  std::vector<char*> child_env = CStrings(env);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(err_pipe[1], STDERR_FILENO);
    close(err_pipe[0]);
    close(err_pipe[1]);
    if (setup_stdout) {
      setup_stdout();
    } else {
      dup2(out_pipe[1], STDOUT_FILENO);
      close(out_pipe[0]);
      close(out_pipe[1]);
    }
    execve(child_argv[0], child_argv.data(), child_env.data());
    // Reached only if execve fails; _exit avoids flushing stdio buffers copied from the parent.
    _exit(127);
  }

  ProcessResult result;
  // While the parent holds a write end, its pipe never reports end of file and Drain would not
  // return.
  close(err_pipe[1]);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  Drain(out_pipe[0], result.out, err_pipe[0], result.err);
  result.exit_status = ExitStatus(pid);
  return result;
}

ProcessResult RunOnTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env) {
  std::vector<char*> child_argv = CStrings(argv);
  std::vector<char*> child_env = CStrings(env);

  // A raw terminal passes the bytes through as written (no LF to CR LF).
  termios raw{};
  cfmakeraw(&raw);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    execve(child_argv[0], child_argv.data(), child_env.data());
    _exit(127);
  }

  ProcessResult result;
  std::string unused;
  // The child's stdout and stderr share the terminal, so both land in `out` and `err` stays empty.
  Drain(master, result.out, -1, unused);
  result.exit_status = ExitStatus(pid);
  return result;
}
