/*
 * Puts POSIX file calls behind virtual methods, each handing its errno back through a parameter (0
 * on success) so that a later call cannot change it before the caller looks. The caller owns a
 * descriptor from Abrir until it gives it to Cerrar. Single reads and writes may stop short or be
 * interrupted; Leerexacto loops over Leer to hide that, through whichever object it is given,
 * while the flush and the cut retry on their own.
 */
#include "store/accesoaarchivos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "durable/es.h"
#include "store/escritura.h"
#include "durable/sistema.h"

namespace tarvelo {

int Accesoaarchivos::Abrir(const std::string& ruta, bool escritura, int& error) {
  int fd = es::Abrirarchivoregular(ruta, (escritura ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  error = fd < 0 ? errno : 0;
  return fd;
}

long Accesoaarchivos::Leer(int descriptor, void* datos, std::size_t cantidad, int& error) {
  // A count above SSIZE_MAX has no portable result in read, so it is cut down; the caller just
  // sees a short read.
  ssize_t n = ::read(descriptor, datos, cantidad < SSIZE_MAX ? cantidad : SSIZE_MAX);
  error = n < 0 ? errno : 0;
  return long(n);
}

void Accesoaarchivos::Cerrar(int descriptor) { ::close(descriptor); }

long Accesoaarchivos::Escribiren(int descriptor, const void* datos, std::size_t cantidad,
                                 std::int64_t posicion, int& error) {
  ssize_t n = sistema::Escribiren(descriptor, datos, cantidad < SSIZE_MAX ? cantidad : SSIZE_MAX, off_t(posicion));
  error = n < 0 ? errno : 0;
  return long(n);
}

long Accesoaarchivos::Leeren(int descriptor, void* datos, std::size_t cantidad,
                             std::int64_t posicion, int& error) {
  ssize_t n = ::pread(descriptor, datos, cantidad < SSIZE_MAX ? cantidad : SSIZE_MAX, off_t(posicion));
  error = n < 0 ? errno : 0;
  return long(n);
}

bool Accesoaarchivos::Sincronizar(int descriptor, int& error) {
  int r;
  // A signal can interrupt the flush before it finishes; EINTR is therefore retried and never
  // reaches the caller as a failure.
  do r = sistema::Sincronizardatos(descriptor);
  while (r != 0 && errno == EINTR);
  error = r != 0 ? errno : 0;
  return r == 0;
}

bool Accesoaarchivos::Truncar(int descriptor, std::int64_t tamano, int& error) {
  int r;
  do r = sistema::Truncar(descriptor, off_t(tamano));
  while (r != 0 && errno == EINTR);
  error = r != 0 ? errno : 0;
  return r == 0;
}

std::int64_t Accesoaarchivos::Tamano(int descriptor, int& error) { return Tamanodedescriptor(descriptor, error); }

Accesoaarchivos& Accesodelsistema() {
  // Built on the first call and shared by all callers; the class has no fields, so they share no
  // state.
  static Accesoaarchivos sistema;
  return sistema;
}

std::size_t Leerexacto(Accesoaarchivos& acceso, int descriptor, void* destino,
                       std::size_t cantidad, int& error) {
  auto* p = static_cast<unsigned char*>(destino);
  std::size_t leidos = 0;
  error = 0;
  while (leidos < cantidad) {
    long n = acceso.Leer(descriptor, p + leidos, cantidad - leidos, error);
    // Nothing was read, so `leidos` stays and the same span is asked for again. Asked for 100
    // bytes, reads of 60, EINTR and 40 end with 100.
    if (n < 0 && error == EINTR) continue;
    if (n <= 0) {
      // End of file is no failure: clearing `error` is what lets the caller tell a short file from
      // a failed read.
      if (n == 0) error = 0;
      break;
    }
    leidos += std::size_t(n);
  }
  return leidos;
}

}  // namespace tarvelo
