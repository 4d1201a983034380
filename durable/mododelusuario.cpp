/*
 * Works out a saved file's permission bits: a regular file already there passes on its own,
 * otherwise the process's umask, parsed from the kernel's status text, is cleared from 0666.
 */
#include "durable/mododelusuario.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "durable/es.h"
#include "durable/sistema.h"

namespace tarvelo {

std::optional<mode_t> Mascaradelusuario() {
  es::Descriptor estado(sistema::Abrir("/proc/self/status", O_RDONLY | O_CLOEXEC));
  if (!estado.Abierto()) return std::nullopt;
  // A few kilobytes; the cap only guards against a file that never ends.
  std::string texto(64 * 1024, '\0');
  const ssize_t leidos = es::Leer(estado.fd, texto.data(), texto.size());
  if (leidos <= 0) return std::nullopt;
  texto.resize(std::size_t(leidos));
  // The newline ties the match to the start of a line.
  constexpr std::string_view kClave = "\nUmask:";
  const std::size_t donde = texto.find(kClave);
  if (donde == std::string::npos) return std::nullopt;
  const char* inicio = texto.c_str() + donde + kClave.size();
  char* fin = nullptr;
  errno = 0;
  const unsigned long mascara = std::strtoul(inicio, &fin, 8);
  // No digits, an overflow or bits beyond 0777 all count as unreadable.
  if (fin == inicio || errno != 0 || mascara > 0777) return std::nullopt;
  return mode_t(mascara);
}

int Mododelusuario(const std::string& ruta, mode_t& modo) {
  struct stat st;
  if (sistema::Mirar(ruta.c_str(), &st) == 0) {
    // Any other kind of entry falls through to the umask, as a missing one does.
    if (S_ISREG(st.st_mode)) {
      modo = st.st_mode & 0777;
      return 0;
    }
  } else if (errno != ENOENT) {
    return errno;
  }
  const std::optional<mode_t> mascara = Mascaradelusuario();
  // Umask 022 gives 0644, and 077 gives 0600.
  modo = mascara ? (0666 & ~*mascara) : 0600;
  return 0;
}

}  // namespace tarvelo
