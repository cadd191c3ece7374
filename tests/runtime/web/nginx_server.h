// A real HTTP server for the web tests: nginx from the system, run as the current user from a
// config generated in a temporary folder, listening on a free loopback port, stopped when the
// object goes away.
//
// Locations: everything under the served root; "/slow/" is sent at 20 KiB/s; "/gz/" is sent
// gzip-compressed (chunked, with no length given in advance).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

// posix_spawn takes the child's environment as an argument; handing it this array gives nginx the
// same variables as the test process.
extern char** environ;

namespace bc::testing {

// A loopback port that nothing listens on right now.
inline int freeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel to pick a free port; getsockname then reads the chosen number back into
  // addr.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The socket is already closed here, so the port is only known to be free at this moment.
  // Another process can take it before nginx binds it, which is one reason start() makes more than
  // one attempt.
  return ntohs(addr.sin_port);
}

// Readiness probe for launch(): true when a TCP connection to the port succeeds. It sends nothing,
// and the connection is closed again at once.
inline bool portAnswers(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// Owns one nginx process. Objects come only from start(), which hands one out after launch() has
// seen the port answer. A pid_ above 0 means there is a child that still has to be stopped and
// reaped; every path that reaps it sets pid_ back to -1.
class NginxServer {
 public:
  // Serves `root`; nullptr (and `error` says why) when nginx could not be started.
  static std::unique_ptr<NginxServer> start(const std::filesystem::path& root, const std::filesystem::path& work,
                                            std::string* error) {
    // Each attempt picks a new port and rewrites the same nginx.conf in `work`. A failed launch()
    // leaves pid_ at -1, so destroying that object signals nothing. `error` must not be null, and
    // it can hold the message of an earlier attempt even when a later one succeeds.
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto s = std::unique_ptr<NginxServer>(new NginxServer(root, work, freeLoopbackPort()));
      if (s->launch(error)) return s;
    }
    return nullptr;
  }

  ~NginxServer() { stop(); }

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  NginxServer(std::filesystem::path root, std::filesystem::path work, int port)
      : root_(std::move(root)), work_(std::move(work)), port_(port) {}

  bool launch(std::string* error) {
    namespace fs = std::filesystem;
    fs::create_directories(work_);
    const std::string w = work_.string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before nginx reads it. With "daemon off" and "master_process off" the spawned child is
    // itself the server, so waitpid() sees its exit and kill() reaches it. The pid file, log and
    // temporary paths point into work_, where the current user can write.
    std::ofstream(work_ / "nginx.conf") << "daemon off;\n"
                                        << "master_process off;\n"
                                        << "worker_processes 1;\n"
                                        << "pid " << w << "/nginx.pid;\n"
                                        << "error_log " << w << "/error.log warn;\n"
                                        << "events { worker_connections 64; }\n"
                                        << "http {\n"
                                        << "  access_log off;\n"
                                        << "  client_body_temp_path " << w << "/body;\n"
                                        << "  proxy_temp_path " << w << "/proxy;\n"
                                        << "  fastcgi_temp_path " << w << "/fastcgi;\n"
                                        << "  uwsgi_temp_path " << w << "/uwsgi;\n"
                                        << "  scgi_temp_path " << w << "/scgi;\n"
                                        << "  default_type application/octet-stream;\n"
                                        << "  types { text/xml xml; application/json json; text/plain txt sig; }\n"
                                        << "  server {\n"
                                        << "    listen 127.0.0.1:" << port_ << ";\n"
                                        << "    root " << root_.string() << ";\n"
                                        << "    location /slow/ { limit_rate 20k; }\n"
                                        << "    location /gz/ { gzip on; gzip_types *; gzip_min_length 1; }\n"
                                        << "  }\n"
                                        << "}\n";
    const std::string conf = (work_ / "nginx.conf").string();
    const std::string log = (work_ / "error.log").string();
    // -e makes nginx use this log from its start, so errors found while reading the configuration
    // also land in the file read back below. The array points into w, conf and log, which have to
    // stay alive until the spawn returns.
    const char* argv[] = {"nginx", "-p", w.c_str(), "-c", conf.c_str(), "-e", log.c_str(), nullptr};
    if (::posix_spawn(&pid_, "/usr/sbin/nginx", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      *error = "cannot run /usr/sbin/nginx";
      // After a failed spawn the value of pid_ is unspecified; -1 keeps stop() from signalling an
      // unrelated process.
      pid_ = -1;
      return false;
    }
    // Up to 100 rounds with 50 ms pauses, so about 5 s for nginx to begin answering.
    for (int i = 0; i < 100; ++i) {
      if (portAnswers(port_)) return true;
      int status = 0;
      // With WNOHANG the call returns 0 while the child runs; getting its pid back means it has
      // exited and is now reaped. The log then explains why, for example that the port was taken.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        *error = "nginx stopped: " + s.str();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *error = "nginx did not answer on port " + std::to_string(port_);
    stop();
    return false;
  }

  // Asks politely first and polls for about 2 s (100 times 20 ms), then kills and waits without a
  // limit so that no zombie remains. The guard matters: kill() with a pid of -1 would signal every
  // process the user may signal. Calling it twice is harmless.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::filesystem::path root_;
  std::filesystem::path work_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace bc::testing
