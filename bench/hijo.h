#pragma once
// One measurement in a child process of its own, so that its peak memory
// (`ru_maxrss`) is its own: the child computes a plain value and sends its
// bytes back through a pipe.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace banco {

// The median of measured times; 0 for none.
inline double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `medir()` in a child; `maximorss` gets the child's peak memory in KiB. A
// child that fails gives `T{}`.
template <typename T, typename Medir>
T Enhijo(Medir medir, long& maximorss) {
  static_assert(std::is_trivially_copyable_v<T>);
  int tubo[2];
  if (pipe(tubo) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  const pid_t hijo = fork();
  if (hijo < 0) throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
  if (hijo == 0) {
    close(tubo[0]);
    T m{};
    try {
      m = medir();
    } catch (...) {
      m = T{};
    }
    const char* p = reinterpret_cast<const char*>(&m);
    std::size_t resto = sizeof m;
    while (resto > 0) {
      const ssize_t n = write(tubo[1], p, resto);
      if (n <= 0) _exit(1);
      p += n;
      resto -= std::size_t(n);
    }
    _exit(0);
  }
  close(tubo[1]);
  T m{};
  char* p = reinterpret_cast<char*>(&m);
  std::size_t leidos = 0;
  while (leidos < sizeof m) {
    const ssize_t n = read(tubo[0], p + leidos, sizeof m - leidos);
    if (n <= 0) break;
    leidos += std::size_t(n);
  }
  close(tubo[0]);
  int estado = 0;
  rusage uso{};
  while (wait4(hijo, &estado, 0, &uso) < 0 && errno == EINTR) {
  }
  if (leidos < sizeof m) m = T{};
  maximorss = uso.ru_maxrss;
  return m;
}

}  // namespace banco
